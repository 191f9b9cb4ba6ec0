// The line-tracking CSV reader: the same rows whatever the chunks, the
// limits, and stopping when told.
#include "fare/csv_rows.h"

#include <gmock/gmock.h>

namespace {

struct Rows {
    std::vector<std::vector<QByteArray>> fields;
    std::vector<int> lines;
    std::vector<int> lastFieldLines;
    fare::CsvRowReader::Fault fault = fare::CsvRowReader::Fault::None;
    int faultLine = 0;
};

Rows read(const QByteArray &bytes, qsizetype chunk, const fare::CsvLimits &limits = {}, int stopAfter = -1)
{
    Rows rows;
    fare::CsvRowReader reader(limits, [&](const fare::CsvRow &row) {
        std::vector<QByteArray> fields;
        for (int i = 0; i < row.size(); ++i)
            fields.push_back(row.field(i).toByteArray());
        rows.fields.push_back(fields);
        rows.lines.push_back(row.line());
        rows.lastFieldLines.push_back(row.fieldLine(row.size() - 1));
        return int(rows.fields.size()) != stopAfter;
    });
    for (qsizetype at = 0; at < bytes.size(); at += chunk)
        if (!reader.feed(QByteArrayView(bytes).sliced(at, std::min(chunk, bytes.size() - at))))
            break;
    reader.finish();
    rows.fault = reader.fault();
    rows.faultLine = reader.faultLine();
    return rows;
}

TEST(CsvRows, ChunksOfAnySizeGiveTheSameRowsAndLines)
{
    const QByteArray bytes = "\xEF\xBB\xBF" "a,b\r\n\"x\r\ny\",\"q\"\"q\"\r\n\r\n ,\t\r\nlast,row";
    const Rows whole = read(bytes, bytes.size());
    ASSERT_EQ(whole.fields.size(), 3u);
    EXPECT_EQ(whole.fields[0], (std::vector<QByteArray>{"a", "b"}));
    EXPECT_EQ(whole.fields[1], (std::vector<QByteArray>{"x\r\ny", "q\"q"}));
    EXPECT_EQ(whole.fields[2], (std::vector<QByteArray>{"last", "row"}));  // the blank lines give no row
    EXPECT_EQ(whole.lines, (std::vector<int>{1, 2, 6}));
    EXPECT_EQ(whole.lastFieldLines[1], 3);  // the quoted field ends on the next line
    for (qsizetype chunk : {1, 2, 3, 7}) {
        const Rows pieces = read(bytes, chunk);
        EXPECT_EQ(pieces.fields, whole.fields) << chunk;
        EXPECT_EQ(pieces.lines, whole.lines) << chunk;
        EXPECT_EQ(pieces.lastFieldLines, whole.lastFieldLines) << chunk;
    }
}

// A whole line without quotes is split without libcsv; fed a byte at a
// time, every line goes through libcsv. Both must give the same rows.
TEST(CsvRows, LinesWithoutQuotesSplitAsLibcsvSplitsThem)
{
    const QByteArray inputs[] = {
        "a,b\r\n a ,\tb\t, c\r,\rd\r\n,,\r\n \t \r\nx,,\r\n",  // blanks and CRs at the edges are trimmed
        "a,b\nmid\rdle,e\rnd\n\n  \nlast",                    // a CR inside a field stays
        "a,b\rc\nd,e\r\r f \r",                                 // CR line ends: a LF is a character
        "h\n" + QByteArray(9, ',') + "x\n",                        // as many fields as allowed
    };
    for (const QByteArray &bytes : inputs) {
        const Rows whole = read(bytes, bytes.size(), {100, 10});
        const Rows bytewise = read(bytes, 1, {100, 10});
        EXPECT_EQ(whole.fields, bytewise.fields) << bytes.toStdString();
        EXPECT_EQ(whole.lines, bytewise.lines) << bytes.toStdString();
        EXPECT_EQ(whole.lastFieldLines, bytewise.lastFieldLines) << bytes.toStdString();
        EXPECT_EQ(whole.fault, fare::CsvRowReader::Fault::None) << bytes.toStdString();
    }
    EXPECT_EQ(read(inputs[0], 1000).fields[1], (std::vector<QByteArray>{"a", "b", "c", "d"}));
}

// A filter that reads one field of a line leaves the rest of the line
// unsplit until the handler asks; fields may cross the eight-byte words the
// commas are searched in, and a word may reach past the line into the
// chunk, but not past the chunk. Whatever field the filter reads first, the
// handler gets the fields libcsv gives.
TEST(CsvRows, AFilterReadingOneFieldLeavesTheRowAsLibcsvSplitsIt)
{
    const QByteArray bytes = "trip_id,arrival_time,departure_time,stop_id,stop_sequence\r\n"
                             "T100, 06:55:00 ,06:55:00,\tS_LONG_STOP_ID_1 ,1\r\n"
                             "skip,this,row,whose,first,field,says,so\r\n"
                             ",,,,,,,,,,,,,,,,,,,x\r\n"
                             "a,b\r\n"
                             "one_long_field_without_a_single_comma_in_it\r\n"
                             "x, y ,z\n";
    Rows expected = read(bytes, 1);  // every line through libcsv
    expected.fields.erase(expected.fields.begin() + 2);
    std::vector<qsizetype> lineEnds;  // chunks that end where the lines end
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1))
        lineEnds.push_back(at + 1);
    for (const int first : {0, 1, 3, 7, 19, 40}) {
        for (const bool byLines : {false, true}) {
            std::vector<std::vector<QByteArray>> fields;
            fare::CsvRowReader reader({}, [&](const fare::CsvRow &row) {
                std::vector<QByteArray> got;
                for (int i = 0; i < row.size(); ++i)
                    got.push_back(row.field(i).toByteArray());
                fields.push_back(got);
                return true;
            });
            std::vector<QByteArray> seen;  // by the filter
            reader.setRowFilter([&](const fare::CsvRow &row) {
                seen.push_back(row.field(first).toByteArray());
                return row.field(0) != "skip";
            });
            qsizetype from = 0;
            for (const qsizetype end : byLines ? lineEnds : std::vector<qsizetype>{bytes.size()}) {
                ASSERT_TRUE(reader.feed(QByteArrayView(bytes).sliced(from, end - from)));
                from = end;
            }
            ASSERT_TRUE(reader.finish());
            EXPECT_EQ(fields, expected.fields) << first << " " << byLines;
            ASSERT_EQ(seen.size(), 7u) << first << " " << byLines;
            EXPECT_EQ(seen[1], first == 1 ? "06:55:00" : first == 3 ? "S_LONG_STOP_ID_1" : first == 0 ? "T100" : "");
            EXPECT_EQ(seen[3], first == 19 ? "x" : "");
        }
    }
}

// Told that the filter decides by the first field, the reader passes over
// the lines that start with the first field of a row turned down, without
// asking the filter again; the other rows, their lines and the notes of
// stray CRs stay as they are.
TEST(CsvRows, RowsStartingLikeOneTurnedDownArePassedOver)
{
    const QByteArray bytes = "k,v\nT1,a\nT1,b\rx\nT1 ,c\nT2,d\nT1,e\nT1\n";
    for (const bool byFirstField : {false, true}) {
        std::vector<QByteArray> kept;
        std::vector<int> lines;
        fare::CsvRowReader reader({}, [&](const fare::CsvRow &row) {
            kept.push_back(row.field(0).toByteArray() + "," + row.field(1).toByteArray());
            lines.push_back(row.line());
            return true;
        });
        std::vector<QByteArray> asked;
        reader.setRowFilter([&](const fare::CsvRow &row) {
            asked.push_back(row.field(0).toByteArray());
            return row.field(0) != "T1";
        });
        reader.setFilterByFirstField(byFirstField);
        ASSERT_TRUE(reader.feed(bytes));
        ASSERT_TRUE(reader.finish());
        EXPECT_EQ(kept, (std::vector<QByteArray>{"k,v", "T2,d"})) << byFirstField;
        EXPECT_EQ(lines, (std::vector<int>{1, 5})) << byFirstField;
        EXPECT_EQ(reader.bareCarriageReturnLines(), QList<int>{3}) << byFirstField;
        // "T1 ,c" and "T1" do not start with "T1,", so the filter sees them.
        EXPECT_EQ(asked, byFirstField ? (std::vector<QByteArray>{"k", "T1", "T1", "T2", "T1"})
                                      : (std::vector<QByteArray>{"k", "T1", "T1", "T1", "T2", "T1", "T1"}));
    }
}

TEST(CsvRows, LimitsStopAtTheLineThatBreaksThem)
{
    using Fault = fare::CsvRowReader::Fault;
    const struct {
        QByteArray bytes;
        Fault fault;
        int line;
    } cases[] = {
        {"a\nb\n" + QByteArray(200, 'x') + "\n", Fault::LongLine, 3},
        {"a\n" + QByteArray(20, ',') + "\n", Fault::ManyFields, 2},
        {"a\n\"b\"c\n", Fault::BadQuote, 2},
        {"a\nb\n\"c\nd", Fault::UnclosedQuote, 3},
    };
    for (const auto &c : cases) {
        for (qsizetype chunk : {qsizetype(4), c.bytes.size()}) {
            const Rows rows = read(c.bytes, chunk, {100, 10});
            EXPECT_EQ(rows.fault, c.fault) << c.bytes.left(20).toStdString() << " " << chunk;
            EXPECT_EQ(rows.faultLine, c.line) << c.bytes.left(20).toStdString() << " " << chunk;
        }
    }
}

// An empty input has no bytes to point at; under the sanitizers a search
// through them is a fault.
TEST(CsvRows, AnEmptyInputGivesNoRows)
{
    for (const qsizetype chunk : {1, 4}) {
        const Rows rows = read(QByteArray(), chunk);
        EXPECT_TRUE(rows.fields.empty());
        EXPECT_EQ(rows.fault, fare::CsvRowReader::Fault::None);
    }
}

TEST(CsvRows, AHandlerThatSaysStopGetsNoMoreRows)
{
    const Rows rows = read("a\nb\nc\n\"unclosed", 1, {}, 2);
    EXPECT_EQ(rows.fields.size(), 2u);
    EXPECT_EQ(rows.fault, fare::CsvRowReader::Fault::None);
}

} // namespace
