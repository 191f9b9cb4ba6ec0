// Reading feed CSV files: what published files contain.
#include "gtfs/csv_table.h"

#include <gmock/gmock.h>

namespace {

using gtfs::CsvTable;

TEST(CsvTable, ReadsWhatPublishedFeedsContain)
{
    // A byte-order mark, CR LF, a quoted comma, a quoted line break, a space
    // before a value, a blank line and a row without its trailing fields.
    const QByteArray bytes = "\xEF\xBB\xBFstop_id,stop_name,stop_lon,zone_id\r\n"
                             "A,\"Town, North\", 139.5,Z1\r\n"
                             "B,\"Two\nLines\",139.6,Z2\r\n"
                             "\r\n"
                             "C,Short\r\n";
    const CsvTable table = CsvTable::parse(QStringLiteral("stops.txt"), bytes);
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.column(QStringLiteral("stop_id")), 0);
    EXPECT_EQ(table.rows()[0].fields, (QStringList{"A", "Town, North", "139.5", "Z1"}));
    EXPECT_EQ(table.rows()[1].fields.at(1), QStringLiteral("Two\nLines"));
    EXPECT_EQ(table.rows()[2].fields, (QStringList{"C", "Short", "", ""}));
    EXPECT_EQ(table.where(table.rows()[0]), QStringLiteral("stops.txt 2 行目"));
    EXPECT_EQ(table.where(table.rows()[2]), QStringLiteral("stops.txt 6 行目"));
}

// A CR alone inside a record is a line break in its field, not the end of
// the record: what follows it stays in the same field, and a warning names
// the line.
TEST(CsvTable, BareCarriageReturnInsideARecordStaysInTheField)
{
    const QByteArray bytes = "trans_id,lang,translation\r\n"
                             "中央駅,ja-Hrkt,ちゅうおう\rえき\r\n"
                             "市役所前,ja-Hrkt,しやくしょまえ\r\n"
                             "港,ja-Hrkt,\"みな\rと\"\r\n";
    const CsvTable table = CsvTable::parse(QStringLiteral("translations.txt"), bytes);
    ASSERT_EQ(table.rows().size(), 3u);
    EXPECT_EQ(table.rows()[0].fields, (QStringList{"中央駅", "ja-Hrkt", "ちゅうおう\rえき"}));
    EXPECT_EQ(table.rows()[1].fields, (QStringList{"市役所前", "ja-Hrkt", "しやくしょまえ"}));
    EXPECT_EQ(table.rows()[2].fields.at(2), QStringLiteral("みな\rと"));
    EXPECT_EQ(table.where(table.rows()[1]), QStringLiteral("translations.txt 3 行目"));
    // Only the unquoted one is a fault of the file.
    ASSERT_EQ(table.notes().size(), 1);
    EXPECT_THAT(table.notes().front().toStdString(), testing::HasSubstr("translations.txt 2 行目"));
    EXPECT_THAT(table.notes().front().toStdString(), testing::HasSubstr("CR だけの改行"));
}

TEST(CsvTable, LineEndsOfLfCrLfOrCrAloneNeedNoWarning)
{
    for (const char *end : {"\n", "\r\n", "\r"}) {
        const QByteArray bytes = QByteArray("stop_id,stop_name") + end + "A,Alpha" + end + "B,Beta" + end;
        const CsvTable table = CsvTable::parse(QStringLiteral("stops.txt"), bytes);
        ASSERT_EQ(table.rows().size(), 2u) << QByteArray(end).toHex().toStdString();
        EXPECT_EQ(table.rows()[1].fields, (QStringList{"B", "Beta"}));
        EXPECT_EQ(table.where(table.rows()[1]), QStringLiteral("stops.txt 3 行目"));
        EXPECT_TRUE(table.notes().isEmpty());
    }
}

} // namespace
