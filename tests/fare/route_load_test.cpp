/*
 * Runs LoadRouteFile against real files in a temporary folder and checks three things together:
 * the returned status and message, the table and the route state. A successful load replaces the
 * whole table and sets the state to match. A refused one must leave both as they were, which is
 * why many tests load a 40-row route first and compare afterwards. The start position has to lie
 * from 1 to 300 and below the file's record count.
 */
#include "fare/route_load.h"

#include "route_bytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <optional>

namespace fare {
namespace {

using testing::routeBytes;
using testing::sampleRecords;

// Each test gets its own folder, table and state. load() passes the same table and state on every
// call within a test, so successive loads act on one another as they do in use.
class RouteLoad : public ::testing::Test {
protected:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        // A failed ASSERT leaves this helper but not the test that called it, so the test goes on
        // and its own checks fail later.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Short form for the common case, a file in the fixture's own folder.
    RouteLoadResult load(const QString &digits, qint16 start) { return load(dir.path(), digits, start); }

    RouteLoadResult load(const QString &folder, const QString &digits, qint16 start)
    {
        return LoadRouteFile(table, state, folder, digits, start);
    }

    // A 40-row route loaded before the case under test.
    void loadPreviousRoute()
    {
        write(QStringLiteral("40.hy3"), routeBytes(sampleRecords(40, QStringLiteral("前の系統"))));
        ASSERT_TRUE(load(QStringLiteral("40"), 2).loaded());
    }

    QTemporaryDir dir;
    FareTable table;
    RouteState state;
};

TEST_F(RouteLoad, FiveRecordsFromPositionFour)
{
    loadPreviousRoute();
    const std::vector<FareRow> records = sampleRecords(5);
    // The file name has no leading zeros, while the digits passed to load() and kept in the state
    // do.
    write(QStringLiteral("12.hy3"), routeBytes(records));
    const RouteLoadResult result = load(QStringLiteral("00012"), 4);
    ASSERT_TRUE(result.loaded()) << result.message.toStdString();
    EXPECT_TRUE(result.message.isEmpty());
    // The position counts from 0, so start 4 gives CurPos 3; 5 is the record count.
    EXPECT_EQ(state, (RouteState{QStringLiteral("00012"), 4, 3, 5}));
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(table.row(r), records[static_cast<size_t>(r - 1)]) << r;
    // Rows 6 to 40 held the previous route and must have been emptied.
    for (int r = 6; r <= kFareRows; ++r)
        ASSERT_EQ(table.row(r), FareRow{}) << r;
}

TEST_F(RouteLoad, TenRowsAfterFortyLeaveTheRestEmpty)
{
    loadPreviousRoute();
    write(QStringLiteral("10.hy3"), routeBytes(sampleRecords(10)));
    ASSERT_TRUE(load(QStringLiteral("10"), 1).loaded());
    EXPECT_EQ(table.row(10), sampleRecords(10).back());
    // Rows left over from the longer route would otherwise show its stops after the tenth row.
    for (int r = 11; r <= 40; ++r)
        EXPECT_EQ(table.row(r), FareRow{}) << r;
    EXPECT_EQ(state.RowCount, 10);
}

TEST_F(RouteLoad, NamesOfZeroAndTwelveBytes)
{
    std::vector<FareRow> records = sampleRecords(3);
    records[0].Chimei.clear();
    records[1].Chimei = QStringLiteral("県立総合病院");  // six double-byte characters
    const QByteArray bytes = routeBytes(records);
    ASSERT_EQ(bytes.mid(2, 2).toHex(), QByteArray("0000"));
    // Record 1 has no name bytes and is 304 long, so the length of record 2 stands at 2 + 304 =
    // 306.
    ASSERT_EQ(bytes.mid(2 + 304, 2).toHex(), QByteArray("0c00"));  // L = 12
    write(QStringLiteral("3.hy3"), bytes);
    ASSERT_TRUE(load(QStringLiteral("3"), 1).loaded());
    EXPECT_EQ(table.row(1), records[0]);  // fields after an empty name start at the next byte
    // The length in the file counts bytes, the string counts characters: 12 bytes become 6.
    EXPECT_EQ(table.row(2).Chimei.size(), 6);
    EXPECT_EQ(table.row(2), records[1]);
    EXPECT_EQ(table.row(3), records[2]);
}

TEST_F(RouteLoad, FullTableLoads)
{
    write(QStringLiteral("301.hy3"), routeBytes(sampleRecords(301)));
    // 300 is the highest start position and needs all 301 records, because the start must be
    // smaller than the count.
    ASSERT_TRUE(load(QStringLiteral("301"), 300).loaded());
    EXPECT_EQ(table.row(301), sampleRecords(301).back());
    EXPECT_EQ(state.CurPos, 299);
}

TEST_F(RouteLoad, FolderSettingWithOrWithoutSeparatorAndEmpty)
{
    write(QStringLiteral("12.hy3"), routeBytes(sampleRecords(3)));
    EXPECT_TRUE(load(dir.path(), QStringLiteral("00012"), 1).loaded());
    EXPECT_TRUE(load(dir.path() + u'/', QStringLiteral("00012"), 1).loaded());
    // As typed on Windows: the trailing "\" must not become part of the name.
    const RouteLoadResult backslash = load(dir.path() + u'\\', QStringLiteral("00012"), 1);
    EXPECT_TRUE(backslash.loaded()) << backslash.message.toStdString();

    // An empty folder means the working folder, which belongs to the whole process. It is put back
    // right after the load and before the check, so a failed check cannot leave it changed for
    // later tests.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const RouteLoadResult relative = load(QString(), QStringLiteral("00012"), 2);
    QDir::setCurrent(previous);
    EXPECT_TRUE(relative.loaded()) << relative.message.toStdString();
}

struct Refusal {
    const char *label;
    std::optional<QByteArray> bytes;  // none: no file
    qint16 start;
    RouteLoadStatus status;
    // Compared in full for Empty and StartBeyondData, as the beginning for NotFound and as a part
    // for Failed.
    QString text;  // the whole message, or what a description must mention
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.label; }

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second Test base
// beside the one from RouteLoad.
class RouteLoadRefusal : public RouteLoad, public ::testing::WithParamInterface<Refusal> {};

// Every refusal leaves the previous route in the table and the route state
// describing it, so stepping stays within the rows shown.
TEST_P(RouteLoadRefusal, KeepsThePreviousRouteAndState)
{
    const Refusal &c = GetParam();
    loadPreviousRoute();
    // Real copies, not references, since the load works on these same objects.
    const FareTable tableBefore = table;
    const RouteState stateBefore = state;
    // Without bytes the file is not created, which is the missing-file case.
    if (c.bytes)
        write(QStringLiteral("12.hy3"), *c.bytes);

    const RouteLoadResult result = load(QStringLiteral("00012"), c.start);
    EXPECT_EQ(result.status, c.status);
    // Failed messages vary in wording, so one telling part is enough. A NotFound message goes on
    // after the line break with the folder that was searched.
    if (c.status == RouteLoadStatus::Failed)
        EXPECT_TRUE(result.message.contains(c.text)) << result.message.toStdString();
    else if (c.status == RouteLoadStatus::NotFound)
        EXPECT_TRUE(result.message.startsWith(c.text + QStringLiteral("\r\n"))) << result.message.toStdString();
    else
        EXPECT_EQ(result.message, c.text);
    EXPECT_TRUE(table == tableBefore);
    EXPECT_EQ(state, stateBefore);
    // A refusal must neither remove the file nor create one that was missing.
    EXPECT_EQ(QFile::exists(dir.filePath(QStringLiteral("12.hy3"))), c.bytes.has_value());
}

// Keeps the first size bytes, as if the file had been cut off there.
QByteArray cut(const QByteArray &bytes, qsizetype size) { return bytes.left(size); }

const QByteArray fiveRecords = routeBytes(sampleRecords(5));  // records of 311 bytes

// The start is compared with the count before the records are read: the file cut at 700 bytes
// reports StartBeyondData, because 5 is not below 5. The same comparison catches a count of -3 and
// a single record with start 1, while a count of 0 has its own status. The short file keeps 2 + 3
// * 311 + 100 = 1035 bytes, which ends inside record 4, so both numbers must appear in the
// message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteLoadRefusal,
    ::testing::Values(
        Refusal{"start_at_count", fiveRecords, 5, RouteLoadStatus::StartBeyondData,
                QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.")},
        Refusal{"count_zero", routeBytes({}), 1, RouteLoadStatus::Empty,
                QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...")},
        Refusal{"negative_count", routeBytes(-3, sampleRecords(3)), 1, RouteLoadStatus::StartBeyondData,
                kStartBeyondDataMessage},
        Refusal{"single_record", routeBytes(sampleRecords(1)), 1, RouteLoadStatus::StartBeyondData,
                kStartBeyondDataMessage},
        Refusal{"missing_file", std::nullopt, 1, RouteLoadStatus::NotFound,
                QStringLiteral("指定した系統のデータがありません...")},
        Refusal{"more_than_301", routeBytes(sampleRecords(302)), 1, RouteLoadStatus::Failed, QStringLiteral("301")},
        Refusal{"short_file", cut(fiveRecords, 2 + 3 * 311 + 100), 1, RouteLoadStatus::Failed,
                QStringLiteral("レコード 4")},
        Refusal{"short_file_offset", cut(fiveRecords, 2 + 3 * 311 + 100), 1, RouteLoadStatus::Failed,
                QStringLiteral("1035")},
        Refusal{"short_file_but_start_beyond", cut(fiveRecords, 700), 5, RouteLoadStatus::StartBeyondData,
                kStartBeyondDataMessage},
        Refusal{"no_count", QByteArray("\x01", 1), 1, RouteLoadStatus::Failed, QStringLiteral("12.hy3")}),
    [](const ::testing::TestParamInfo<Refusal> &param) { return std::string(param.param.label); });

TEST_F(RouteLoad, MissingFileNamesTheFolderThatWasSearched)
{
    const RouteLoadResult inFolder = load(dir.path() + QStringLiteral("/"), QStringLiteral("77"), 1);
    EXPECT_EQ(inFolder.status, RouteLoadStatus::NotFound);
    // The folder is given with a trailing slash but named without it and with the platform's
    // separators.
    EXPECT_EQ(inFolder.message, kRouteNotFoundMessage + QStringLiteral("\r\n（探したフォルダ：%1）")
                                                            .arg(QDir::toNativeSeparators(dir.path())));
    // An empty setting searches the working folder, named in full.
    const RouteLoadResult working = load(QString(), QStringLiteral("77"), 1);
    EXPECT_EQ(working.status, RouteLoadStatus::NotFound);
    EXPECT_TRUE(working.message.endsWith(QDir::toNativeSeparators(QDir::currentPath()) + QStringLiteral("）")))
        << working.message.toStdString();
}

TEST_F(RouteLoad, MissingFolderIsDescribedWithoutCreatingAnything)
{
    loadPreviousRoute();
    const RouteState before = state;
    const QString folder = dir.filePath(QStringLiteral("no_such_folder"));
    const RouteLoadResult result = load(folder, QStringLiteral("12"), 1);
    // A missing folder counts as Failed, whereas a missing file in an existing folder is NotFound.
    EXPECT_EQ(result.status, RouteLoadStatus::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("no_such_folder")));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(state, before);
}

TEST_F(RouteLoad, UnreadableFileIsDescribed)
{
    // The path exists, so this must not be reported as NotFound.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("12.hy3")));  // a folder where the file should be
    const RouteLoadResult result = load(QStringLiteral("12"), 1);
    EXPECT_EQ(result.status, RouteLoadStatus::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("12.hy3")));
}

// A file that opens but cannot be read (here the kernel's view of a
// process's memory, whose first page is not mapped) is said in Japanese.
TEST_F(RouteLoad, AFileThatCannotBeReadIsSaidInJapanese)
{
    // The link puts /proc/self/mem under the name the loader looks for. This needs Linux, where
    // reading at address 0 ends in an input/output error.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), dir.filePath(QStringLiteral("12.hy3"))));
    const RouteLoadResult result = load(QStringLiteral("12"), 1);
    EXPECT_EQ(result.status, RouteLoadStatus::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("を読めません：入出力エラーです"))) << result.message.toStdString();
}

// A FIFO would hold the reset for ever once opened; it, a folder and a link
// loop are refused before opening, each with its cause, and the route in
// force stays.
TEST_F(RouteLoad, WhatIsNoFileIsRefusedWithItsCauseBeforeOpening)
{
    loadPreviousRoute();
    const RouteState before = state;
    // mkfifo takes the path as bytes, which encodeName supplies. Mode 0600 lets the owner read it,
    // so the refusal cannot come from missing permission.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("12.hy3"))).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("13.hy3")));
    // The link points to itself, so resolving it does not end at a file.
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("14.hy3")), dir.filePath(QStringLiteral("14.hy3"))));
    const struct {
        const char *route;
        const char *cause;
    } cases[] = {{"12", "FIFO"}, {"13", "フォルダーです"}, {"14", "循環"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.route);
        const RouteLoadResult result = load(QString::fromLatin1(c.route), 1);
        EXPECT_EQ(result.status, RouteLoadStatus::Failed);
        // The causes contain Japanese text and are decoded as UTF-8; the route numbers are plain
        // ASCII.
        EXPECT_TRUE(result.message.contains(QString::fromUtf8(c.cause))) << result.message.toStdString();
        EXPECT_TRUE(result.message.contains(QString::fromLatin1(c.route) + QStringLiteral(".hy3")));
        EXPECT_EQ(state, before);
    }
}

TEST_F(RouteLoad, StartOutsideThePositionsIsRefused)
{
    write(QStringLiteral("12.hy3"), fiveRecords);
    // The file itself is valid and holds five records. Start 301 is also beyond them, yet the
    // result is Failed and not StartBeyondData, so the range of the start is checked before the
    // count.
    for (qint16 start : {qint16(0), qint16(-1), qint16(301)}) {
        EXPECT_EQ(load(QStringLiteral("12"), start).status, RouteLoadStatus::Failed) << start;
        // Nothing was loaded earlier in this test, so an untouched state equals a default one.
        EXPECT_EQ(state, RouteState{});
    }
}

TEST_F(RouteLoad, RouteDigitsThatAreNoNumberAreRefused)
{
    // Joined to the folder, these digits would lead out of it. They are refused as a route number,
    // and the message quotes them as entered.
    const RouteLoadResult result = load(QStringLiteral("../12"), 1);
    EXPECT_EQ(result.status, RouteLoadStatus::Failed);
    EXPECT_TRUE(result.message.contains(QStringLiteral("../12")));
}

} // namespace
} // namespace fare
