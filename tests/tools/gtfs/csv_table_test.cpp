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
    EXPECT_EQ(table.where(table.rows()[0]), QStringLiteral("stops.txt line 2"));
    EXPECT_EQ(table.where(table.rows()[2]), QStringLiteral("stops.txt line 6"));
}

} // namespace
