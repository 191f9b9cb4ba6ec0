/*
 * Pins how the fare table addresses its cells and converts values. The tests write to a fresh
 * table by row and field number or by whole row, then read back through row(). Rows run from 1 to
 * 301 and fields from 1 to 152; an index outside these throws FareIndexError, and a value that
 * cannot become a 16-bit number throws FareValueError. After a refused SetFareData call the table
 * must be as it was before.
 */
#include "fare/fare_table.h"

#include <gtest/gtest.h>

namespace fare {
namespace {

TEST(FareTable, StartsEmptyInEveryRow)
{
    const FareTable table;
    for (int r : {1, 150, 301}) {
        EXPECT_TRUE(table.row(r).Chimei.isEmpty());
        EXPECT_EQ(table.row(r).SeiriNo, 0);
        for (qint16 column : table.row(r).Columns)
            ASSERT_EQ(column, 0);
    }
}

TEST(FareTable, FieldNumbersSelectNameTicketAndColumns)
{
    FareTable table;
    table.SetFareData(7, 1, QStringLiteral("中央病院前"));
    table.SetFareData(7, 2, 12);
    table.SetFareData(7, 3, 190);    // column 1
    table.SetFareData(7, 72, -1);    // column 70
    table.SetFareData(7, 152, 3);    // column 150
    const FareRow &row = table.row(7);
    EXPECT_EQ(row.Chimei, QStringLiteral("中央病院前"));
    EXPECT_EQ(row.SeiriNo, 12);
    // Field f lands in Columns[f - 3]: field 3 in element 0, field 72 in 69 and field 152 in 149.
    EXPECT_EQ(row.Columns[0], 190);
    EXPECT_EQ(row.Columns[69], -1);
    EXPECT_EQ(row.Columns[149], 3);
    // The neighbouring rows must stay empty, which would show a row offset that is wrong by one.
    EXPECT_EQ(table.row(6), FareRow{});
    EXPECT_EQ(table.row(8), FareRow{});
}

TEST(FareTable, WholeRowAtOnce)
{
    FareTable table;
    FareRow row;
    row.Chimei = QStringLiteral("岬");
    row.SeiriNo = 4;
    row.Columns[69] = 620;
    table.SetFareRow(301, row);
    EXPECT_EQ(table.row(301), row);
    EXPECT_THROW(table.SetFareRow(302, row), FareIndexError);
    EXPECT_THROW(table.SetFareRow(0, row), FareIndexError);
}

TEST(FareTable, ClearEmptiesEveryRow)
{
    FareTable table;
    for (int r : {1, 301}) {
        table.SetFareData(r, 1, QStringLiteral("港"));
        table.SetFareData(r, 2, 5);
        table.SetFareData(r, 100, 230);
    }
    table.ClearFareData();
    EXPECT_EQ(table, FareTable{});
}

struct BadIndex {
    int row;
    int field;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to name the parameter in
// its output.
void PrintTo(const BadIndex &b, std::ostream *os) { *os << "row " << b.row << ", field " << b.field; }

class FareTableBadIndex : public ::testing::TestWithParam<BadIndex> {};

TEST_P(FareTableBadIndex, IsAnIndexErrorAndChangesNothing)
{
    FareTable table;
    EXPECT_THROW(table.SetFareData(GetParam().row, GetParam().field, 1), FareIndexError);
    // Comparing with a fresh table shows that the refusal left no partial write in some other
    // cell.
    EXPECT_EQ(table, FareTable{});
}

// The values sit just outside the limits, 0 and 302 for rows and 0 and 153 for fields, with
// negative numbers added.
INSTANTIATE_TEST_SUITE_P(OutsideTheTable, FareTableBadIndex,
                         ::testing::Values(BadIndex{0, 1}, BadIndex{302, 1}, BadIndex{-1, 2},
                                           BadIndex{1, 0}, BadIndex{1, 153}, BadIndex{301, -5}));

TEST(FareTable, RowOutsideTheTableIsAnIndexError)
{
    const FareTable table;
    EXPECT_THROW((void)table.row(0), FareIndexError);
    EXPECT_THROW((void)table.row(302), FareIndexError);
}

struct Conversion {
    QVariant value;
    qint16 expected;
};

void PrintTo(const Conversion &c, std::ostream *os) { *os << c.value.toString().toStdString(); }

class FareInt16Conversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(FareInt16Conversion, GivesTheNearestWholeNumber)
{
    EXPECT_EQ(toFareInt16(GetParam().value), GetParam().expected);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text may have blanks around the
// number.
INSTANTIATE_TEST_SUITE_P(Values, FareInt16Conversion,
                         ::testing::Values(Conversion{QVariant(32767), 32767}, Conversion{QVariant(-32768), -32768},
                                           Conversion{QVariant(2.5), 2}, Conversion{QVariant(3.5), 4},
                                           Conversion{QVariant(-1.4), -1}, Conversion{QVariant(QStringLiteral(" 230 ")), 230},
                                           Conversion{QVariant(static_cast<qint16>(-1)), -1}));

class FareInt16Rejected : public ::testing::TestWithParam<QVariant> {};

TEST_P(FareInt16Rejected, IsAValueErrorAndLeavesTheField)
{
    FareTable table;
    // A value other than the default is stored first, so a reset to 0 on failure would be noticed.
    table.SetFareData(1, 3, 190);
    EXPECT_THROW(table.SetFareData(1, 3, GetParam()), FareValueError);
    EXPECT_THROW(table.SetFareData(1, 2, GetParam()), FareValueError);
    EXPECT_EQ(table.row(1).Columns[0], 190);
    EXPECT_EQ(table.row(1).SeiriNo, 0);
}

// 32767.5 is refused because rounding takes it to 32768, one past the range. An empty QVariant is
// an error too and does not count as 0.
INSTANTIATE_TEST_SUITE_P(Values, FareInt16Rejected,
                         ::testing::Values(QVariant(32768), QVariant(-32769), QVariant(32767.5),
                                           QVariant(QStringLiteral("abc")), QVariant(), QVariant(qInf())));

} // namespace
} // namespace fare
