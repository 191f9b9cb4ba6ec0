/*
 * Checks a scroll position computed from elapsed time against hand-worked numbers and against a
 * slow loop that replays the motion one pass per millisecond. Most tests build a strip with
 * started(), move its clock with advanceTo() and then read left() or pausing(). A pass has two
 * parts: a whole-pixel step seen at once, and a fractional step that shows only in the next pass.
 * That split explains the odd first-pass values and the leftover movement after a speed change.
 */
#include "controls/chimei_scroll.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using controls::ChimeiScroll;
using controls::ScrollTime;
using namespace std::chrono_literals;

constexpr int kViewport = 432;

// Starts at time 0 just beyond the right edge of the viewport, so a test states only the values
// that differ from a 486-pixel strip with a 1500 ms wait.
ChimeiScroll started(qint16 speed, int stripWidth = 486, qint32 wait = 1500, int startLeft = 432)
{
    ChimeiScroll scroll;
    scroll.start(0ms, startLeft, stripWidth, kViewport, speed, wait);
    return scroll;
}

// Takes the scroll by value, so the caller's object keeps its own time and can be asked about
// several moments from the same state.
double leftAt(ChimeiScroll scroll, ScrollTime t)
{
    scroll.advanceTo(t);
    return scroll.left();
}

// The motion stepped one pass per millisecond, the way a loop that moves the
// strip and sleeps would do it, counted in exact 1/200 pixels: the oracle
// for the closed-form model.
double steppedLeft(qint16 speed, int stripWidth, qint32 wait, qint64 untilMs)
{
    // Integer division drops the part of the speed below 200, while the fraction is the full speed
    // again. At speed 200 both parts are 200 units, one pixel each, so a pass moves two pixels; at
    // speed 5 the whole part is 0 and only 0.025 pixel remains.
    const qint64 whole = qint64(speed / 200) * 200;
    const qint64 fraction = speed;
    qint64 pos = kViewport * 200;
    qint64 left = pos;
    qint64 t = 1;
    while (t <= untilMs) {
        pos -= whole;
        left = pos;
        // Once the strip is fully out at the left it returns to the right edge within the same
        // pass. Adding the wait to t skips the paused passes, and if that runs past untilMs the
        // loop ends with the strip parked at the edge.
        if (left <= -stripWidth * 200) {
            left = pos = kViewport * 200;
            t += wait;
        }
        // Applied after left is taken, so this step shows one pass later, even across a pause.
        pos -= fraction;
        ++t;
    }
    return double(left) / 200;
}

struct PositionCase {
    qint16 speed;
    qint64 ms;
    double left;
};

void PrintTo(const PositionCase &c, std::ostream *os)
{
    *os << "speed " << c.speed << " at " << c.ms << " ms";
}

class ChimeiScrollPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ChimeiScrollPosition, FollowsElapsedTime)
{
    const PositionCase c = GetParam();
    EXPECT_DOUBLE_EQ(leftAt(started(c.speed), ScrollTime(c.ms)), c.left);
}

// After n passes Left is 432 - n * whole - (n - 1) * fraction. At speed 2000 both parts are 10
// pixels, so ten passes give 432 - 100 - 90 = 242.
INSTANTIATE_TEST_SUITE_P(Speeds, ChimeiScrollPosition,
                         ::testing::Values(PositionCase{5, 0, 432},     // before the first pass
                                           PositionCase{5, 1, 432},     // whole part 0
                                           PositionCase{5, 1000, 432 - 0.025 * 999},
                                           PositionCase{100, 200, 432 - 0.5 * 199},
                                           PositionCase{200, 1, 431},
                                           PositionCase{200, 10, 413},
                                           PositionCase{2000, 10, 242}));

TEST(ChimeiScroll, StandsAtItsStartUntilTheFirstPassThenEntersFromTheRight)
{
    // Beside the prefix a seven-cell name is first drawn at Left 0.
    ChimeiScroll scroll = started(400, 486, 1500, 0);
    EXPECT_EQ(leftAt(scroll, 0ms), 0);
    // The first pass counts from the right edge, not from the start position: 432 less the whole
    // step of 2.
    EXPECT_EQ(leftAt(scroll, 1ms), 430);
}

TEST(ChimeiScroll, PausesBeyondTheRightEdgeAfterLeavingAtTheLeft)
{
    // Speed 400 moves 4 pixels a pass: Left 430 - 4 (k - 1) reaches -486 at pass 230.
    ChimeiScroll scroll = started(400, 486, 1500);
    scroll.advanceTo(229ms);
    EXPECT_EQ(scroll.left(), -482);
    EXPECT_FALSE(scroll.pausing());
    scroll.advanceTo(230ms);
    EXPECT_EQ(scroll.left(), kViewport);
    EXPECT_TRUE(scroll.pausing());
    scroll.advanceTo(1730ms);
    EXPECT_EQ(scroll.left(), kViewport);
    scroll.advanceTo(1731ms);
    EXPECT_FALSE(scroll.pausing());
    // The pass that began the pause still owes its fractional 2 pixels, so the first pass
    // afterwards lands on 432 - 2 - 2 = 428.
    EXPECT_EQ(scroll.left(), 428);
}

TEST(ChimeiScroll, NegativeWaitMeansNoPause)
{
    ChimeiScroll scroll = started(400, 486, -5);
    EXPECT_EQ(leftAt(scroll, 230ms), kViewport);
    EXPECT_EQ(leftAt(scroll, 231ms), 428);
}

TEST(ChimeiScroll, ShorterWaitEndsARunningPauseAtOnce)
{
    ChimeiScroll scroll = started(400, 486, 3000);
    scroll.advanceTo(500ms);
    ASSERT_TRUE(scroll.pausing());
    // The pause began at 230 ms, so 270 ms have already passed when the wait drops to 0, and the
    // next pass moves again.
    scroll.setStartWait(500ms, 0);
    EXPECT_EQ(leftAt(scroll, 500ms), kViewport);
    EXPECT_EQ(leftAt(scroll, 501ms), 428);
}

TEST(ChimeiScroll, SpeedChangeAppliesFromThatMomentOn)
{
    ChimeiScroll scroll = started(200);
    scroll.advanceTo(100ms);
    ASSERT_EQ(scroll.left(), 233);
    scroll.setSpeed(100ms, 400);
    // Ten more passes at 2 + 2 pixels from pos 232.
    EXPECT_EQ(leftAt(scroll, 110ms), 232 - 2 - 9 * 4);
}

TEST(ChimeiScroll, DoesNotDependOnHowOftenItIsAsked)
{
    // At 0.75 pixel a pass the strip leaves at 1297 ms and again at 3293 ms, so the 17 ms steps
    // cross two wraps and two pauses.
    ChimeiScroll framed = started(150, 540, 700);
    for (qint64 t = 0; t <= 5000; t += 17)
        framed.advanceTo(ScrollTime(t));
    framed.advanceTo(5000ms);
    EXPECT_DOUBLE_EQ(framed.left(), leftAt(started(150, 540, 700), 5000ms));
}

TEST(ChimeiScroll, MatchesPassByPassMotionOverManyCycles)
{
    struct Case {
        qint16 speed;
        qint32 wait;
        qint64 ms;
    };
    // Speeds 199 and 200 lie on either side of the point where the whole step becomes nonzero.
    for (const Case c : {Case{5, 1500, 120000}, Case{199, 0, 9000}, Case{200, 250, 7777},
                         Case{2000, 0, 3000}, Case{2000, 3000, 600001}, Case{5, 0, 400000}}) {
        SCOPED_TRACE(testing::Message() << "speed " << c.speed << " wait " << c.wait << " t " << c.ms);
        EXPECT_DOUBLE_EQ(leftAt(started(c.speed, 486, c.wait), ScrollTime(c.ms)),
                         steppedLeft(c.speed, 486, c.wait, c.ms));
    }
}

TEST(ChimeiScroll, StandsStillAtSpeedZeroAndDriftsRightWhenNegative)
{
    ChimeiScroll still = started(200);
    still.advanceTo(10ms);
    still.setSpeed(10ms, 0);
    // The fractional step of the last pass at speed 200 is still applied.
    EXPECT_EQ(leftAt(still, 100000ms), 412);
    EXPECT_GT(leftAt(started(-400), 100ms), kViewport);
}

TEST(ChimeiScroll, ClockGoingBackDoesNotMoveTheStrip)
{
    ChimeiScroll scroll = started(200);
    scroll.advanceTo(50ms);
    const double left = scroll.left();
    scroll.advanceTo(10ms);
    EXPECT_EQ(scroll.left(), left);
}

} // namespace
