/*
 * Checks the route file format in both directions, and the paths built for it. A file is a 16-bit
 * count, low byte first, followed by records of name length, CP932 name, ticket number and 150
 * columns. Expected bytes come from the helpers in route_bytes.h, so encoder and decoder are
 * measured against a third party and not against each other. The writer tests then require that a
 * failed write leaves the earlier file intact.
 */
#include "fare/route_file.h"

#include "route_bytes.h"
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fare {
namespace {

using testing::routeBytes;
using testing::sampleRecords;

TEST(RouteFileLayout, OneRecordByteByByte)
{
    FareRow row;
    row.Chimei = QStringLiteral("A駅");  // 3 bytes in CP932: 41 89 77
    row.SeiriNo = 0x0102;
    row.Columns[0] = -1;
    row.Columns[149] = 0x7FFF;
    const QByteArray bytes = encodeRouteFile({row});
    // The count takes 2 bytes. A record takes 304 plus its name: 2 for the length, 2 for the
    // ticket number and 150 * 2 for the columns.
    ASSERT_EQ(bytes.size(), 2 + 304 + 3);
    // Read in pairs: count 1, name length 3, the three name bytes, then 0x0102 with its low byte
    // first.
    EXPECT_EQ(bytes.left(9).toHex(' '), QByteArray("01 00 03 00 41 89 77 02 01"));
    // The first column starts at 9, which is 2 (count) + 2 (length) + 3 (name) + 2 (ticket
    // number).
    EXPECT_EQ(bytes.mid(9, 2).toHex(), QByteArray("ffff"));
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("ff7f"));
}

TEST(RouteFileLayout, EncoderAndDecoderAgreeWithHandWrittenBytes)
{
    std::vector<FareRow> records = sampleRecords(5);
    // An empty name is stored as length 0 with no name bytes, so the ticket number follows at
    // once.
    records[1].Chimei.clear();
    records[3].Chimei = QStringLiteral("みなと公園入口");
    const QByteArray expected = routeBytes(records);
    EXPECT_EQ(encodeRouteFile(records), expected);

    RouteFileError error;
    const auto decoded = decodeRouteFile(expected, &error);
    ASSERT_TRUE(decoded) << error.description.toStdString();
    EXPECT_EQ(decoded->records, records);
    // end is the offset just past the last record, here the whole size.
    EXPECT_EQ(decoded->end, expected.size());
}

TEST(RouteFileReader, StopsAtTheLastCountedRecord)
{
    // The count says 2 although three records follow. The third is ignored without an error, and
    // end stays at 2 + 2 * 311 = 624.
    const QByteArray bytes = routeBytes(2, sampleRecords(3));
    RouteFileError error;
    const auto decoded = decodeRouteFile(bytes, &error);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->records, sampleRecords(2));
    EXPECT_EQ(decoded->end, 2 + 2 * (304 + 7));  // "停留所N" is 7 bytes in CP932
}

// A file cut anywhere inside its records is refused, naming the record that
// is cut and the offset where the data ends.
struct Cut {
    qsizetype keep;
    int record;
};

void PrintTo(const Cut &c, std::ostream *os) { *os << "first " << c.keep << " bytes"; }

class RouteFileCut : public ::testing::TestWithParam<Cut> {};

TEST_P(RouteFileCut, NamesTheRecordAndWhereTheDataEnds)
{
    // Three records with 7-byte names: 311 bytes each, starting at 2, 313, 624.
    const QByteArray whole = routeBytes(sampleRecords(3));
    ASSERT_EQ(whole.size(), 2 + 3 * 311);
    RouteFileError error;
    EXPECT_FALSE(decodeRouteFile(whole.left(GetParam().keep), &error));
    EXPECT_EQ(error.record, GetParam().record);
    // The reported offset is where the data runs out, not where the incomplete field or record
    // began.
    EXPECT_EQ(error.offset, GetParam().keep);
    EXPECT_TRUE(error.description.contains(QStringLiteral("レコード %1").arg(GetParam().record)));
    EXPECT_TRUE(error.description.contains(QString::number(GetParam().keep)));
}

// 2 leaves the count alone and 3 half a name length; 9 falls inside the first name. 312 and 934
// each lack the last byte of a record. At 313 record 1 is complete, so the fault belongs to record
// 2, which has no bytes at all.
INSTANTIATE_TEST_SUITE_P(Offsets, RouteFileCut,
                         ::testing::Values(Cut{2, 1}, Cut{3, 1}, Cut{9, 1}, Cut{312, 1}, Cut{313, 2},
                                           Cut{314, 2}, Cut{700, 3}, Cut{934, 3}));

TEST(RouteFileReader, CountAloneNeedsTwoBytes)
{
    for (const QByteArray &bytes : {QByteArray(), QByteArray("\x05", 1)}) {
        RouteFileError error;
        EXPECT_FALSE(readRouteCount(bytes, &error));
        // Record 0 says that the count itself was unreadable, as records are numbered from 1.
        EXPECT_EQ(error.record, 0);
        EXPECT_FALSE(error.description.isEmpty());
    }
}

TEST(RouteFileReader, RefusesCountsOutsideTheTableBeforeReading)
{
    for (int count : {-1, -32768, 302, 32767}) {
        RouteFileError error;
        // The bytes hold the count and no records. Running out of data would be reported at offset
        // 2, so offset 0 shows that the count itself was refused.
        EXPECT_FALSE(readRouteRecords(routeBytes(count, {}), count, &error)) << count;
        EXPECT_EQ(error.offset, 0);
        if (count > 0) {
            EXPECT_TRUE(error.description.contains(QStringLiteral("301"))) << count;
        }
    }
}

TEST(RouteFileReader, ReadsTheFullTable)
{
    // From record 217 on, the sample columns pass 32767 (217 * 151 + 1 = 32768) and wrap to
    // negative numbers, so the full table also covers the sign.
    const std::vector<FareRow> records = sampleRecords(301);
    RouteFileError error;
    const auto decoded = decodeRouteFile(routeBytes(records), &error);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->records, records);
}

TEST(RouteFileReader, LongestNameIsRead)
{
    FareRow row;
    // 65535 is the largest length 16 bits can hold. Its bytes are FF FF, which would be -1 if the
    // length were read as signed.
    row.Chimei = QString(65535, u'x');
    row.SeiriNo = 9;
    RouteFileError error;
    const auto decoded = decodeRouteFile(routeBytes({row}), &error);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->records.front(), row);
}

TEST(RouteFileWriter, RefusesWhatTheFileCannotHold)
{
    std::vector<FareRow> tooMany = sampleRecords(302);
    std::vector<FareRow> badName = sampleRecords(3);
    // CP932 has neither the accented letter nor the emoji. Element 2 is reported as record 3.
    badName[2].Chimei = QStringLiteral("Café 😀");
    std::vector<FareRow> longName = sampleRecords(1);
    longName[0].Chimei = QString(32768, u'駅');  // 65536 bytes
    const struct {
        std::vector<FareRow> records;
        QString mentions;
    } cases[] = {{tooMany, QStringLiteral("301")}, {badName, QStringLiteral("レコード 3")},
                 {longName, QStringLiteral("65535")}};
    for (const auto &c : cases) {
        QString error;
        EXPECT_FALSE(checkRouteRecords(c.records, &error));
        EXPECT_TRUE(error.contains(c.mentions)) << error.toStdString();
        // An empty array is how the encoder reports a refusal; a valid file has at least the two
        // count bytes.
        EXPECT_TRUE(encodeRouteFile(c.records).isEmpty());
    }
}

TEST(RouteFileWriter, WritesTheEncodedBytesAndKeepsTheOldFileOnFailure)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("7.hy3"));
    QString error;
    ASSERT_TRUE(writeRouteFile(path, sampleRecords(4), &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), routeBytes(sampleRecords(4)));
    // The same QFile is opened again below, and open() fails on a file that is still open.
    file.close();

    std::vector<FareRow> bad = sampleRecords(2);
    // The fault is in the second record, so a writer that went straight to the target would
    // already have overwritten the old file with the first.
    bad[1].Chimei = QStringLiteral("😀");
    EXPECT_FALSE(writeRouteFile(path, bad, &error));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), routeBytes(sampleRecords(4)));

    EXPECT_FALSE(writeRouteFile(dir.filePath(QStringLiteral("no/such/folder/1.hy3")), sampleRecords(1), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("1.hy3")));
}

// One record fits in Qt's write buffer and only its flush meets the full
// disk; 300 records go out in a write that comes back short.
TEST(RouteFileWriter, FullDiskFailsAndKeepsTheOldFile)
{
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << disk.whyNot().toStdString();
    const QString path = disk.filePath(QStringLiteral("7.hy3"));
    QString error;
    ASSERT_TRUE(writeRouteFile(path, sampleRecords(2), &error)) << error.toStdString();
    // The disk is filled after the first write, so that there is an old file to preserve.
    disk.fill();
    for (const int rows : {1, 300}) {
        SCOPED_TRACE(rows);
        // Cleared so that the message of the previous round cannot satisfy the check.
        error.clear();
        EXPECT_FALSE(writeRouteFile(path, sampleRecords(rows), &error));
        EXPECT_TRUE(error.contains(QStringLiteral("7.hy3")) && error.contains(QStringLiteral("ディスクに空きがありません")))
            << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), routeBytes(sampleRecords(2)));
        // No temporary file may remain beside the old one after the failure.
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("7.hy3")});
    }
}

struct PathCase {
    QString folder;
    QString digits;
    QString expected;
};

void PrintTo(const PathCase &c, std::ostream *os)
{
    *os << '"' << c.folder.toStdString() << "\" + \"" << c.digits.toStdString() << '"';
}

class RouteFilePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(RouteFilePath, JoinsFolderAndRouteNumber)
{
    const PathCase &c = GetParam();
    // Comparing optionals makes a refused path fail the test without being dereferenced.
    EXPECT_EQ(routeFilePath(c.folder, c.digits), std::optional<QString>(c.expected));
}

const QString sep = QDir::separator();

// Leading zeros go but the last digit stays, so 00000 and an empty text both give 0, while 12300
// keeps its trailing zeros. A folder ending in / is used as it is, a trailing backslash is
// replaced by the platform's separator, and an empty folder adds none.
INSTANTIATE_TEST_SUITE_P(
    Paths, RouteFilePath,
    ::testing::Values(PathCase{"fare", "00012", "fare" + sep + "12.hy3"}, PathCase{"fare/", "00012", "fare/12.hy3"},
                      PathCase{"C:\\fare\\", "00012", "C:\\fare" + sep + "12.hy3"},
                      PathCase{"\\", "5", sep + "5.hy3"}, PathCase{"", "00012", "12.hy3"},
                      PathCase{"/data", "12300", "/data" + sep + "12300.hy3"}, PathCase{"", "00000", "0.hy3"},
                      PathCase{"", "", "0.hy3"}, PathCase{"", "7", "7.hy3"}));

TEST(RouteFilePath, RefusesDigitsThatAreNoRouteNumber)
{
    // The full-width digits count as digits in Unicode, so a plain isDigit() test would let them
    // through.
    for (const QString digits : {"12a", "-1", "1 2", "１２", "1234567890", "../1"})
        EXPECT_FALSE(routeFilePath(QStringLiteral("fare"), digits)) << digits.toStdString();
}

} // namespace
} // namespace fare
