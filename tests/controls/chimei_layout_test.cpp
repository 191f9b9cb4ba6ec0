#include "controls/chimei_layout.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using controls::chimeiCells;
using controls::chimeiLayout;

struct LayoutCase {
    int bytes;
    bool prefix;
    int cells;
    int first;
    int pitch;
    int stripWidth;
    int initialLeft;
    bool scrolls;
};

void PrintTo(const LayoutCase &c, std::ostream *os)
{
    *os << c.bytes << " bytes" << (c.prefix ? " with prefix" : "");
}

class ChimeiLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ChimeiLayoutTest, PlacesCellsAndDecidesScrolling)
{
    const LayoutCase c = GetParam();
    const controls::ChimeiLayout layout = chimeiLayout(c.bytes, c.prefix);
    EXPECT_EQ(layout.cells, c.cells);
    EXPECT_EQ(layout.first, c.first);
    EXPECT_EQ(layout.pitch, c.pitch);
    EXPECT_EQ(layout.stripWidth, c.stripWidth);
    EXPECT_EQ(layout.initialLeft, c.initialLeft);
    EXPECT_EQ(layout.scrolls, c.scrolls);
}

INSTANTIATE_TEST_SUITE_P(
    ByteCounts, ChimeiLayoutTest,
    ::testing::Values(
        // bytes, prefix, cells, first, pitch, width, left, scrolls
        LayoutCase{2, false, 1, 188, 0, 432, 0, false},
        LayoutCase{4, false, 2, 135, 108, 432, 0, false},
        LayoutCase{6, false, 3, 81, 108, 432, 0, false},
        LayoutCase{8, false, 4, 67, 81, 432, 0, false},
        LayoutCase{10, false, 5, 27, 81, 432, 0, false},
        LayoutCase{12, false, 6, 21, 66, 432, 0, false},
        LayoutCase{14, false, 7, 18, 57, 432, 0, false},
        LayoutCase{16, false, 8, 0, 54, 432, 0, false},
        LayoutCase{18, false, 9, 0, 54, 486, 432, true},
        LayoutCase{40, false, 20, 0, 54, 1080, 432, true},
        LayoutCase{2, true, 1, 242, 0, 432, 0, false},
        LayoutCase{4, true, 2, 188, 108, 432, 0, false},
        LayoutCase{6, true, 3, 162, 81, 432, 0, false},
        LayoutCase{8, true, 4, 135, 72, 432, 0, false},
        LayoutCase{10, true, 5, 135, 54, 432, 0, false},
        LayoutCase{12, true, 6, 108, 54, 432, 0, false},
        // Seven and eight cells beside the prefix scroll from Left 0 and
        // jump to the right edge on the first pass.
        LayoutCase{14, true, 7, 108, 54, 486, 0, true},
        LayoutCase{16, true, 8, 108, 54, 540, 0, true},
        LayoutCase{18, true, 9, 108, 54, 594, 432, true},
        // An odd last byte is a cell of its own: never on top of its
        // neighbour, never beyond the end of the strip.
        LayoutCase{1, false, 1, 188, 0, 432, 0, false},
        LayoutCase{1, true, 1, 242, 0, 432, 0, false},
        LayoutCase{3, false, 2, 135, 108, 432, 0, false},
        LayoutCase{17, false, 9, 0, 54, 486, 432, true},
        LayoutCase{13, true, 7, 108, 54, 486, 0, true}));

TEST(ChimeiLayout, SixCellsBesideThePrefixEndAt378)
{
    EXPECT_EQ(chimeiLayout(12, true).cellX(5), 378);
}

TEST(ChimeiLayout, ThreeCellsStandAt81_189_297)
{
    const auto layout = chimeiLayout(6, false);
    EXPECT_EQ(layout.cellX(0), 81);
    EXPECT_EQ(layout.cellX(1), 189);
    EXPECT_EQ(layout.cellX(2), 297);
}

TEST(ChimeiCells, CutsTheCp932TextIntoBytePairs)
{
    EXPECT_EQ(chimeiCells(QStringLiteral("駅前")), (QStringList{QStringLiteral("駅"), QStringLiteral("前")}));
    EXPECT_EQ(chimeiCells(QStringLiteral("ABC")), (QStringList{QStringLiteral("AB"), QStringLiteral("C")}));
    // 駅 after one single byte is split: its lead byte ends the first pair.
    const QStringList split = chimeiCells(QStringLiteral("A駅B"));
    ASSERT_EQ(split.size(), 2);
    EXPECT_TRUE(split.at(0).startsWith(u'A'));
    EXPECT_NE(split.at(0), QStringLiteral("A駅"));
    EXPECT_TRUE(split.at(1).endsWith(u'B'));
    EXPECT_TRUE(chimeiCells(QString()).isEmpty());
}

} // namespace
