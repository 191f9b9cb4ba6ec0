/*
 * Checks the conversion between fare records and CSV text in memory, in both directions. The
 * writer tests compare its lines and quoting byte for byte, and the round trips feed its output
 * back to the reader and expect equal records. Reader tests mostly build their input from a full
 * header and data lines of 151 numbers, then damage or reorder it. Refused input goes through one
 * parameterised test whose table gives the expected line, column and a piece of the message. The
 * last test feeds the reader in chunks to show that it stops early.
 */
#include "route_csv.h"

#include "route_bytes.h"

#include "helperlib/cp932.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace routetool {
namespace {

using fare::FareRow;
using fare::testing::sampleRecords;

// 153 fields: row, name, seiri_no and c1 to c150. There is no line ending, so callers choose LF or
// CR LF.
QByteArray header()
{
    QByteArray line = "row,name,seiri_no";
    for (int c = 1; c <= 150; ++c)
        line += ",c" + QByteArray::number(c);
    return line;
}

// A data line with every number set to `value` unless given.
QByteArray line(int row, const QByteArray &name, const QByteArray &value = "0")
{
    // The name goes in as it is, without quoting, which lets the rejection cases pass stray quotes
    // and broken bytes.
    QByteArray text = QByteArray::number(row) + ',' + name;
    // 151 numbers: seiri_no and c1 to c150.
    for (int i = 0; i < 151; ++i)
        text += ',' + value;
    return text;
}

TEST(RouteCsvWriter, HeaderAndOneLinePerRecord)
{
    FareRow row;
    row.Chimei = QStringLiteral("市役所");
    row.SeiriNo = 3;
    // Columns counts from 0 and the header from 1: index 0 is c1 and index 149 is c150.
    row.Columns[0] = 190;
    row.Columns[149] = -1;
    const QByteArray csv = routeRecordsToCsv({row, FareRow{}});
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 4);  // two records, then the empty rest after the last CR LF
    // Splitting at LF leaves the CR at the end of each line, so the comparisons here and below
    // also prove the CR LF endings.
    EXPECT_EQ(lines[0], header() + '\r');
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("1,市役所,3,190,0,").toUtf8()));
    EXPECT_TRUE(lines[1].endsWith(",0,-1\r"));
    // A default record still gets its row number, an empty name and zeros.
    EXPECT_TRUE(lines[2].startsWith("2,,0,0,"));
    EXPECT_TRUE(lines[3].isEmpty());
    // The second argument asks for a byte-order mark, which comes even when there are no records.
    EXPECT_TRUE(routeRecordsToCsv({}, true).startsWith("\xEF\xBB\xBFrow,name,"));
}

TEST(RouteCsvWriter, QuotesOnlyNamesThatNeedIt)
{
    // Quotes are needed for a comma, a quote, a line break, or white space at either end; a quote
    // inside is doubled. A space between words needs none.
    const struct {
        QString name;
        QByteArray field;
    } cases[] = {
        {"港", "港"},
        {"A,B", "\"A,B\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" padded", "\" padded\""},
        {"tail\t", "\"tail\t\""},
        {"in side", "in side"},
    };
    for (const auto &c : cases) {
        FareRow row;
        row.Chimei = c.name;
        const QByteArray csv = routeRecordsToCsv({row});
        // The header has no line break of its own, so the first LF ends it. The rest is not split
        // into lines because a name may contain one.
        const QByteArray data = csv.mid(csv.indexOf('\n') + 1);
        EXPECT_TRUE(data.startsWith("1," + c.field + ",0,")) << data.left(40).toStdString();
    }
}

TEST(RouteCsv, RoundTripKeepsEveryField)
{
    // 301 records are the most a route may have; the rejection cases below refuse the 302nd.
    std::vector<FareRow> records = sampleRecords(301);
    // Quotes, a comma, a line break and a space at the end, all in one name.
    records[0].Chimei = QStringLiteral("\"県立\", みなと\r\n総合病院 ");
    records[1].Chimei.clear();
    // Characters on which CP932 and other Shift_JIS tables differ.
    records[2].Chimei = QStringLiteral(" ～－①");
    // The ends of the 16-bit range must pass; the rejection cases go one beyond them, to -32769
    // and 32768.
    records[3].Columns.fill(-32768);
    records[4].SeiriNo = 32767;
    CsvError error;
    const auto back = routeRecordsFromCsv(routeRecordsToCsv(records), CsvEncoding::Utf8, &error);
    ASSERT_TRUE(back) << describeCsvError(error).toStdString();
    EXPECT_EQ(*back, records);
}

TEST(RouteCsvReader, AcceptsBomCp932ReorderedHeaderBlankLinesAndLf)
{
    QList<QByteArray> fields = header().split(',');
    // Field 1 is the name and field 5 is c3, so the header now starts row,c3,seiri_no,c1,c2,name.
    std::swap(fields[1], fields[5]);  // name <-> c3
    // Bare LF endings, and a blank line between the header and the data.
    QByteArray text = fields.join(',') + "\n\n";
    QByteArray data = line(1, "5", "7");
    // The line starts "1,5,7,7,7,7,". The search finds the comma at index 3, and 7 further on is
    // index 10, the digit of the sixth field.
    data.replace(data.indexOf(",7,7,7,7,") + 7, 1, QStringLiteral("中央").toUtf8());  // the 6th field is the name now
    // A line of nothing but commas counts as blank and adds no record.
    text += data + "\n,,,\n";

    for (bool bom : {false, true}) {
        CsvError error;
        const auto records = routeRecordsFromCsv((bom ? "\xEF\xBB\xBF" : "") + text, CsvEncoding::Utf8, &error);
        ASSERT_TRUE(records) << describeCsvError(error).toStdString();
        ASSERT_EQ(records->size(), 1u);
        EXPECT_EQ(records->front().Chimei, QStringLiteral("中央"));
        EXPECT_EQ(records->front().Columns[2], 5);  // c3 sits where the name was
        EXPECT_EQ(records->front().Columns[0], 7);
    }
    CsvError error;
    const auto fromCp932 =
        routeRecordsFromCsv(helperlib::toCp932(QString::fromUtf8(text)), CsvEncoding::Cp932, &error);
    ASSERT_TRUE(fromCp932) << describeCsvError(error).toStdString();
    EXPECT_EQ(fromCp932->front().Chimei, QStringLiteral("中央"));
}

// A CSV written by hand names only the fare columns it uses; the others
// are empty, as a blank cell is. name_en carries English names.
TEST(RouteCsvReader, FareColumnsLeftOutAreEmptyAndNameEnIsKept)
{
    // The header names only c1, c2 and c71. Row 1 fills only c71, row 2 has no English name, and
    // the English name of row 3 has a comma and spaces around it.
    const QByteArray text = "row,name,name_en,seiri_no,c1,c2,c71\r\n"
                            "1,駅前,Ekimae,1,,,5\r\n"
                            "2,本町,,2,180,,\r\n"
                            "3,\"港\",\" Minato, Port \",3,220,180,\r\n";
    CsvError error;
    // No encoding is given here, so the reader works it out from the bytes.
    const auto csv = routeCsvFromBytes(text, std::nullopt, &error);
    ASSERT_TRUE(csv) << describeCsvError(error).toStdString();
    ASSERT_EQ(csv->records.size(), 3u);
    // c71 is index 70, although it is the seventh field of the line: the header decides where a
    // number goes, not its position.
    EXPECT_EQ(csv->records[0].Columns[70], 5);
    EXPECT_EQ(csv->records[2].Columns[0], 220);
    EXPECT_EQ(csv->records[2].Columns[1], 180);
    EXPECT_EQ(csv->records[2].Columns[2], 0);
    EXPECT_EQ(csv->records[2].Chimei, QStringLiteral("港"));
    // The keys are row numbers from 1. Row 2 has no entry because its cell is empty, and the
    // spaces around "Minato, Port" are trimmed.
    const std::map<int, QString> english = {{1, QStringLiteral("Ekimae")}, {3, QStringLiteral("Minato, Port")}};
    EXPECT_EQ(csv->englishNames, english);
    // Without the column there are no English names at all, not an empty set.
    EXPECT_FALSE(routeCsvFromBytes(header() + "\r\n" + line(1, "a") + "\r\n", std::nullopt, &error)->englishNames);
    // And the writer gives them back.
    const auto back = routeCsvFromBytes(routeRecordsToCsv(csv->records, false, &english), std::nullopt, &error);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->records, csv->records);
    EXPECT_EQ(back->englishNames, english);
}

// The template of `new` reads back as that many empty records.
TEST(RouteCsvReader, TemplateReadsAsEmptyRecords)
{
    // Five data lines, with fare columns up to c70.
    const QByteArray text = routeCsvTemplate(5, 70);
    EXPECT_TRUE(text.startsWith("row,name,seiri_no,c1,c2,"));
    EXPECT_TRUE(text.contains(",c70\r\n1,,,"));
    CsvError error;
    const auto records = routeRecordsFromCsv(text, CsvEncoding::Utf8, &error);
    ASSERT_TRUE(records) << describeCsvError(error).toStdString();
    // Only the row numbers are filled in, and every empty cell reads as the default value.
    EXPECT_EQ(*records, std::vector<FareRow>(5));
}

// Success with no records must stay distinct from failure: the optional holds an empty list.
TEST(RouteCsvReader, AnEmptyRouteHasOnlyTheHeader)
{
    CsvError error;
    const auto records = routeRecordsFromCsv(header() + "\r\n", CsvEncoding::Utf8, &error);
    ASSERT_TRUE(records);
    EXPECT_TRUE(records->empty());
}

struct Rejection {
    const char *label;
    QByteArray csv;
    int line;
    int column;
    QString mentions;
    CsvEncoding encoding = CsvEncoding::Utf8;
};

// gtest finds this by its name and prints the label instead of the whole value.
void PrintTo(const Rejection &r, std::ostream *os) { *os << r.label; }

class RouteCsvRejection : public ::testing::TestWithParam<Rejection> {};

TEST_P(RouteCsvRejection, SaysLineAndColumn)
{
    const Rejection &c = GetParam();
    CsvError error;
    EXPECT_FALSE(routeRecordsFromCsv(c.csv, c.encoding, &error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.column, c.column);
    const QString text = describeCsvError(error);
    EXPECT_TRUE(text.contains(c.mentions)) << text.toStdString();
}

QByteArray withLines(std::initializer_list<QByteArray> lines)
{
    QByteArray text = header() + "\r\n";
    for (const QByteArray &l : lines)
        text += l + "\r\n";
    return text;
}

QByteArray manyLines(int count)
{
    QByteArray text = header() + "\n";
    for (int r = 1; r <= count; ++r)
        text += line(r, "x") + "\n";
    return text;
}

// Changes each occurrence, so ",0,0,0," in a data line is hit many times over. The expected column
// is that of the first bad cell.
QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    return text.replace(from, to);
}

// Columns follow the header: c1 is field 4, c77 is field 80 and c150 is field 153. A line cut by
// one field is therefore reported at 153, where c150 is missing, and an extra one at 154. For a
// row out of order the message names the expected number, here 2. The labels become test names, so
// they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RouteCsvRejection,
    ::testing::Values(
        Rejection{"above_range", withLines({line(1, "a"), line(2, "b", "32768")}), 3, 3, "seiri_no"},
        Rejection{"below_range", withLines({replaced(line(1, "a"), ",0,0,0,", ",0,-32769,0,")}), 2, 4, "c1"},
        Rejection{"fraction", withLines({replaced(line(1, "a"), ",0,0,0,", ",0,0,1.5,")}), 2, 5, "1.5"},
        // An empty number cell is 0, but row numbers the record and must be there.
        Rejection{"empty_row", withLines({line(1, "a"), replaced(line(2, "b"), "2,b,", ",b,")}), 3, 1, "row"},
        Rejection{"text_number", withLines({line(1, "a", "abc")}), 2, 3, "abc"},
        Rejection{"not_cp932", withLines({line(1, "x\xF0\x9F\x98\x80")}), 2, 2, "U+1F600"},
        Rejection{"not_utf8", withLines({line(1, "\x92\x86\x89\x9B")}), 2, 2, "--encoding cp932"},
        Rejection{"not_cp932_bytes", withLines({line(1, "\x81\x20")}), 2, 2, QStringLiteral("正しい Shift_JIS（CP932）ではありません"),
                  CsvEncoding::Cp932},
        Rejection{"missing_column", withLines({line(1, "a").left(line(1, "a").lastIndexOf(','))}), 2, 153, "c150"},
        Rejection{"extra_column", withLines({line(1, "a") + ",9"}), 2, 154, "154"},
        Rejection{"header_missing_seiri_no", QByteArray("row,name,c1\r\n1,a,0\r\n"), 1, 0, "seiri_no"},
        Rejection{"short_line_of_a_short_header", QByteArray("row,name,seiri_no,c1,c2\r\n1,a,1,0\r\n"), 2, 5, "c2"},
        Rejection{"header_unknown", replaced(withLines({}), ",c77,", ",c777,"), 1, 80, "c777"},
        Rejection{"header_twice", replaced(withLines({}), ",c77,", ",c76,"), 1, 80, "c76"},
        Rejection{"row_out_of_order", withLines({line(1, "a"), line(3, "b")}), 3, 1, "2"},
        Rejection{"stray_quote", withLines({line(1, "a"), line(2, "b\"c")}), 3, 0, "\""},
        Rejection{"open_quote", withLines({line(1, "a"), line(2, "\"b")}), 3, 0, "\""},
        Rejection{"more_than_301", manyLines(302), 303, 0, "301"},
        Rejection{"no_header", QByteArray("\r\n"), 1, 0, QStringLiteral("見出し")}),
    [](const ::testing::TestParamInfo<Rejection> &param) { return std::string(param.param.label); });

// Reading stops at the line that breaks what a route can hold, whatever
// follows it: a line of commas, a long line, the 302nd record.
TEST(RouteCsvReader, StopsAtTheFirstLineBeyondWhatARouteHolds)
{
    // The first case is one line of 16 MiB of commas. The second has a name of 307200 bytes, above
    // 262144. The third ends in an open quote, which must not be what is reported.
    const struct {
        QByteArray csv;
        int line;
        const char *mentions;
    } cases[] = {
        {header() + "\n" + QByteArray(16 * 1024 * 1024, ','), 2, "1024"},
        {header() + "\n" + line(1, QByteArray(300 * 1024, 'x')) + "\n", 2, "262144"},
        {manyLines(302) + QByteArray(1024 * 1024, '\n') + "\"", 303, "301"},
    };
    for (const auto &c : cases) {
        RouteCsvReader reader(CsvEncoding::Utf8);
        // The reader is fed as a file is read, and stops taking bytes.
        int chunks = 0;
        // Chunks of 64 KiB, the last one shorter. feed() returning false ends the loop.
        for (qsizetype at = 0; at < c.csv.size() && reader.feed(QByteArrayView(c.csv).sliced(at, std::min<qsizetype>(65536, c.csv.size() - at))); at += 65536)
            ++chunks;
        CsvError error;
        EXPECT_FALSE(reader.finish(&error));
        EXPECT_EQ(error.line, c.line) << c.mentions;
        EXPECT_TRUE(describeCsvError(error).contains(QString::fromUtf8(c.mentions))) << describeCsvError(error).toStdString();
        // 16 MiB alone are 256 chunks and the header adds to them, so reading the first case to
        // its end would exceed this limit.
        EXPECT_LT(chunks, 256) << c.mentions;  // far from the end of 16 MiB
    }
}

} // namespace
} // namespace routetool
