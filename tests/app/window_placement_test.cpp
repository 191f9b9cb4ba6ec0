// A restored window stays where it can be grabbed, or moves onto the nearest
// screen.
#include "app/window_placement.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A window stays if its top edge is on a screen and enough of its width is left to grab: at x =
// -352, 48 of 400 pixels remain and it stays; at -360 only 40 remain and it moves. A moved window
// is shifted just far enough to fit, so (5000, 5000) becomes 1024 + 1920 - 400 = 2544 and 1080 -
// 300 = 780.
TEST(WindowPlacement, ReachableWindowsStayAndOthersComeBackOntoTheNearestScreen)
{
    const QList<QRect> twoScreens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1080)};
    const QSize panel(400, 300);
    struct Case {
        const char *name;
        QPoint topLeft;
        QPoint expected;
    };
    const Case cases[] = {
        {"inside", {100, 100}, {100, 100}},
        {"on the second screen", {2500, 700}, {2500, 700}},
        {"partly off, a grip still on", {-352, 700}, {-352, 700}},
        {"too little left on screen", {-360, 100}, {0, 100}},
        {"top edge above the screen", {100, -10}, {100, 0}},
        {"below the first screen only", {100, 900}, {100, 468}},
        {"beyond the second screen", {5000, 5000}, {2544, 780}},
        {"far off at the left", {-100000, 300}, {0, 300}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(reachableTopLeft(c.topLeft, panel, twoScreens), c.expected) << c.name;
}

TEST(WindowPlacement, AWindowLargerThanItsScreenGoesToTheScreensTopLeft)
{
    // Aligning the right and lower edges would give (-176, -132) and hide the top of the window,
    // so the screen's top left corner wins.
    EXPECT_EQ(reachableTopLeft({3000, 3000}, {1200, 900}, {QRect(0, 0, 1024, 768)}), QPoint(0, 0));
}

// Stricter than the reachable check: a window that is partly visible is moved too, until it lies
// wholly on one screen.
TEST(WindowPlacement, InsideMovesOntoTheScreenHoldingMostOfTheWindow)
{
    const QList<QRect> twoScreens = {QRect(0, 0, 1024, 768), QRect(1024, 0, 1920, 1080)};
    EXPECT_EQ(insideTopLeft({900, 100}, {400, 300}, twoScreens), QPoint(1024, 100));  // 276 of 400 on the second
    EXPECT_EQ(insideTopLeft({700, 600}, {400, 300}, twoScreens), QPoint(624, 468));   // 324 of 400 on the first
    EXPECT_EQ(insideTopLeft({10, 10}, {400, 300}, twoScreens), QPoint(10, 10));
}

} // namespace
} // namespace app
