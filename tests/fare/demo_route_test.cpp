// The built-in demo routes as the board loads them from the demo folder.

#include "fare/route_load.h"

#include <QDir>

#include <gtest/gtest.h>

#include <set>

namespace fare {
namespace {

// Loads demo routes through LoadRouteFile and checks the fare table they fill. Each test passes an
// empty folder, so it relies on SetUp having made the demo folder the current directory. The load
// fills table and state together, and state.RowCount then bounds the rows read from table, which
// count from 1.
class DemoRoute : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/demo");
        // Taken before the change, since the current directory belongs to the whole process and
        // TearDown has to put it back.
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(folder));  // as the run script starts mirune
    }
    void TearDown() override { QDir::setCurrent(previous); }

    QString folder;
    QString previous;
    FareTable table;
    RouteState state;
};

TEST_F(DemoRoute, RouteOneLoadsWithAnEmptyFolderSetting)
{
    const RouteLoadResult result = LoadRouteFile(table, state, QString(), QStringLiteral("00001"), 1);
    ASSERT_TRUE(result.loaded()) << result.message.toStdString();
    EXPECT_GE(state.RowCount, 25);
    EXPECT_LE(state.RowCount, 40);

    std::set<qsizetype> lengths;
    std::set<qint16> stepSounds;
    for (int r = 1; r <= state.RowCount; ++r) {
        lengths.insert(table.row(r).Chimei.size());
        stepSounds.insert(table.row(r).Columns[70]);
    }
    for (qsizetype length : {1, 3, 8})
        EXPECT_TRUE(lengths.count(length)) << length;
    EXPECT_GE(*lengths.rbegin(), 9);
    // Set equality works both ways: each of the four values occurs in some row, and no other value
    // does.
    EXPECT_EQ(stepSounds, (std::set<qint16>{0, 1, 2, 3}));
    EXPECT_TRUE(table.row(state.RowCount + 1).Chimei.isEmpty());
}

TEST_F(DemoRoute, FaresOfTheFirstTicketRiseInSmallSteps)
{
    ASSERT_TRUE(LoadRouteFile(table, state, QString(), QStringLiteral("1"), 1).loaded());
    EXPECT_EQ(table.row(1).Columns[0], 0);  // no ticket issued before the first stop
    EXPECT_EQ(table.row(2).Columns[0], 190);
    // Starts at row 3 because the rise from 0 to 190 at row 2 would break the limit of 40. After
    // 190 the next fare may be 190 or 200 to 230.
    for (int r = 3; r <= state.RowCount; ++r) {
        const int step = table.row(r).Columns[0] - table.row(r - 1).Columns[0];
        EXPECT_TRUE(step == 0 || (step >= 10 && step <= 40)) << "row " << r << " step " << step;
    }
    EXPECT_GT(table.row(state.RowCount).Columns[0], 500);
}

TEST_F(DemoRoute, RouteTwoIsShort)
{
    ASSERT_TRUE(LoadRouteFile(table, state, QString(), QStringLiteral("2"), 1).loaded());
    EXPECT_LT(state.RowCount, 10);
}

} // namespace
} // namespace fare
