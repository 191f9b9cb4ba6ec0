// The board's rounded outline and the window mask built from it.
#include "board/fare_board.h"
#include "board/window_shape.h"

#include <gmock/gmock.h>

namespace {

using board::roundRectRegion;

// The rectangles of a QRegion do not overlap, so the sum counts each pixel once.
int area(const QRegion &region)
{
    int sum = 0;
    for (const QRect &r : region)
        sum += r.width() * r.height();
    return sum;
}

TEST(WindowShape, ThreeByThreeCornersTakeOnlyTheCornerPixels)
{
    // The last pixel of this size is (598, 409). One pixel goes at each corner, which leaves 599 *
    // 410 - 4 = 245586.
    const QRegion shape = roundRectRegion(QSize(599, 410), 3, 3);
    for (QPoint corner : {QPoint(0, 0), QPoint(598, 0), QPoint(0, 409), QPoint(598, 409)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint kept : {QPoint(1, 0), QPoint(0, 1), QPoint(597, 0), QPoint(598, 1), QPoint(0, 408),
                        QPoint(1, 409), QPoint(598, 408), QPoint(597, 409), QPoint(300, 200)})
        EXPECT_TRUE(shape.contains(kept)) << kept.x() << "," << kept.y();
    EXPECT_FALSE(shape.contains(QPoint(599, 5)));
    EXPECT_FALSE(shape.contains(QPoint(5, 410)));
    EXPECT_EQ(area(shape), 599 * 410 - 4);
}

TEST(WindowShape, LargerEllipsesCutMoreAndStaySymmetric)
{
    // The 20s are the full width and height of the corner ellipse, not radii: the curve ends after
    // 10 pixels, so column 0 starts at row 10.
    const QRegion shape = roundRectRegion(QSize(100, 60), 20, 20);
    EXPECT_FALSE(shape.contains(QPoint(1, 1)));
    EXPECT_FALSE(shape.contains(QPoint(0, 9)));
    EXPECT_TRUE(shape.contains(QPoint(0, 10)));
    EXPECT_TRUE(shape.contains(QPoint(10, 0)));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(shape.contains(QPoint(x, y)), shape.contains(QPoint(99 - x, 59 - y))) << x << "," << y;
}

TEST(WindowShape, TinyEllipsesAndEmptySizes)
{
    // A one-pixel ellipse has nothing to cut, and a zero in one direction is enough to give the
    // plain rectangle.
    EXPECT_EQ(roundRectRegion(QSize(10, 10), 1, 1), QRegion(0, 0, 10, 10));
    EXPECT_EQ(roundRectRegion(QSize(10, 10), 0, 5), QRegion(0, 0, 10, 10));
    EXPECT_TRUE(roundRectRegion(QSize(0, 10), 3, 3).isEmpty());
}

TEST(WindowShape, BoardTakesTheShapeAndLetsItGo)
{
    board::FareBoard board;
    // For a QWidget an empty mask means that none is set and the full rectangle shows, not that
    // the window is invisible.
    EXPECT_TRUE(board.mask().isEmpty());
    board.ApplyShape();
    EXPECT_EQ(board.mask(), roundRectRegion(QSize(599, 410), 3, 3));
    board.DeleteRgn();
    EXPECT_TRUE(board.mask().isEmpty());
}

} // namespace
