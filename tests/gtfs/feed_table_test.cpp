// Reading feed CSV files: what published files contain.
#include "gtfs/feed_table.h"
#include "gtfs/import_error.h"

#include <gmock/gmock.h>

namespace {

using gtfs::FeedSource;

struct Table {
    QStringList header;
    std::vector<QStringList> rows;
    std::vector<int> lines;
    QStringList notes;
};

// The table as text, read through a feed in memory.
Table read(const QByteArray &bytes, const gtfs::RowFilter &filter = {})
{
    const FeedSource source = FeedSource::fromFiles(QStringLiteral("feed"), {{QStringLiteral("stops.txt"), bytes}});
    Table table;
    int width = 0;
    gtfs::readRequiredTable(
        source, QStringLiteral("stops.txt"), [&](const gtfs::TableHeader &header) { width = header.size(); },
        [&](const gtfs::TableRow &row) {
            QStringList fields;
            for (int i = 0; i < width; ++i)
                fields.append(row.text(i));
            table.rows.push_back(fields);
            table.lines.push_back(row.line());
        },
        filter);
    table.notes = source.notes();
    return table;
}

QString failureOf(const QByteArray &bytes)
{
    try {
        read(bytes);
    } catch (const gtfs::ImportError &e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

TEST(FeedTable, ReadsWhatPublishedFeedsContain)
{
    // A byte-order mark, CR LF, a quoted comma, a quoted line break, a space
    // before a value, a blank line and a row without its trailing fields.
    const QByteArray bytes = "\xEF\xBB\xBFstop_id,stop_name,stop_lon,zone_id\r\n"
                             "A,\"Town, North\", 139.5,Z1\r\n"
                             "B,\"Two\nLines\",139.6,Z2\r\n"
                             "\r\n"
                             "C,Short\r\n";
    const Table table = read(bytes);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (QStringList{"A", "Town, North", "139.5", "Z1"}));
    EXPECT_EQ(table.rows[1].at(1), QStringLiteral("Two\nLines"));
    EXPECT_EQ(table.rows[2], (QStringList{"C", "Short", "", ""}));
    EXPECT_EQ(table.lines, (std::vector<int>{2, 3, 6}));
}

// A CR alone inside a record is a line break in its field, not the end of
// the record: what follows it stays in the same field, and a warning names
// the line.
TEST(FeedTable, BareCarriageReturnInsideARecordStaysInTheField)
{
    const QByteArray bytes = "trans_id,lang,translation\r\n"
                             "中央駅,ja-Hrkt,ちゅうおう\rえき\r\n"
                             "市役所前,ja-Hrkt,しやくしょまえ\r\n"
                             "港,ja-Hrkt,\"みな\rと\"\r\n";
    const Table table = read(bytes);
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (QStringList{"中央駅", "ja-Hrkt", "ちゅうおう\rえき"}));
    EXPECT_EQ(table.rows[1], (QStringList{"市役所前", "ja-Hrkt", "しやくしょまえ"}));
    EXPECT_EQ(table.rows[2].at(2), QStringLiteral("みな\rと"));
    EXPECT_EQ(table.lines[1], 3);
    // Only the unquoted one is a fault of the file.
    ASSERT_EQ(table.notes.size(), 1);
    EXPECT_THAT(table.notes.front().toStdString(), testing::HasSubstr("stops.txt 2 行目"));
    EXPECT_THAT(table.notes.front().toStdString(), testing::HasSubstr("CR だけの改行"));
}

TEST(FeedTable, LineEndsOfLfCrLfOrCrAloneNeedNoWarning)
{
    for (const char *end : {"\n", "\r\n", "\r"}) {
        const QByteArray bytes = QByteArray("stop_id,stop_name") + end + "A,Alpha" + end + "B,Beta" + end;
        const Table table = read(bytes);
        ASSERT_EQ(table.rows.size(), 2u) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(table.rows[1], (QStringList{"B", "Beta"}));
        EXPECT_EQ(table.lines[1], 3);
        EXPECT_TRUE(table.notes.isEmpty());
    }
}

// A row filter sees the rows as the reader would give them, quoted or not,
// and what it turns down never reaches the reader; the lines stay right.
TEST(FeedTable, FilteredRowsAreTheSameRowsAsParsedOnes)
{
    const QByteArray bytes = "stop_id,stop_name,zone_id\r\n"
                             "A, Alpha ,Z1\r\n"
                             "B,\"Be,ta\",Z2\r\n"
                             "C,Gamma,Z1\r\n"
                             "D,\"Del\nta\",Z1\r\n"
                             "E,Epsilon\tZ,Z2\r\n";
    std::vector<QStringList> seen;
    const Table table = read(bytes, [&](const gtfs::TableRow &row) {
        seen.push_back({row.text(0), row.text(1), row.text(2)});
        return row.field(2) == "Z1";
    });
    ASSERT_EQ(table.rows.size(), 4u);  // B has quotes, so it is parsed whole
    EXPECT_EQ(table.rows[0], (QStringList{"A", "Alpha", "Z1"}));
    EXPECT_EQ(table.rows[1], (QStringList{"B", "Be,ta", "Z2"}));
    EXPECT_EQ(table.rows[2], (QStringList{"C", "Gamma", "Z1"}));
    EXPECT_EQ(table.rows[3].at(0), QStringLiteral("D"));
    EXPECT_EQ(table.lines, (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(seen.back(), (QStringList{"E", "Epsilon\tZ", "Z2"}));
    // A row after rows turned down keeps its own line.
    const Table after = read("id,zone\nx,Z2\ny,Z2\nz,Z1\n", [](const gtfs::TableRow &row) { return row.field(1) == "Z1"; });
    EXPECT_EQ(after.lines, (std::vector<int>{4}));
}

// Malformed files stop at the line at fault.
TEST(FeedTable, MalformedFilesNameTheirLine)
{
    const struct {
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"", "stops.txt 1 行目：見出しの行がありません。"},
        {"a,b\n1,\"x\"y\n", "stops.txt 2 行目：引用符"},
        {"a,b\n1,2\n3,\"open\nstill open\n", "stops.txt 4 行目：引用符で囲んだ項目の途中でファイルが終わっています（3 行目からの項目です）。"},
        {"a,b\n1,2,3\n", "stops.txt 2 行目：項目が 3 個ありますが、見出しは 2 列です（「3」）。"},
        {"a,b\n1,2\n" + QByteArray(70 * 1024, 'x') + "\n", "stops.txt 3 行目：行が 65536 バイトより長いです。"},
        {"a,b\n" + QByteArray(2000, ',') + "\n", "stops.txt 2 行目：項目が 1024 個より多いです。"},
    };
    for (const auto &c : cases)
        EXPECT_THAT(failureOf(c.bytes).toStdString(), testing::HasSubstr(c.message)) << c.message;
}

} // namespace
