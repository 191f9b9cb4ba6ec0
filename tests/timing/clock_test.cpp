// The virtual clock's order of calls, and the operation panel's waits
// following whichever clock they are given.
#include "console/input_pause.h"
#include "timing/clock.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using timing::Time;

// Call 1 is registered first but is due last of those run. Calls 2 and 3 share the time 100 and
// keep the order in which they were added.
TEST(VirtualClock, RunsDueCallsInTimeThenCallOrderEachAtItsOwnTime)
{
    timing::VirtualClock clock;
    QObject context;
    std::vector<std::pair<int, Time>> seen;
    // The id is copied into the returned call, while seen and clock are referred to, so each entry
    // shows the time at the moment of the call.
    const auto note = [&](int id) { return [&, id] { seen.emplace_back(id, clock.now()); }; };
    clock.callAt(Time(300), &context, note(1));
    clock.callAt(Time(100), &context, note(2));
    clock.callAt(Time(100), &context, note(3));
    clock.callAt(Time(900), &context, note(4));
    // A call added by a call runs in the same advance when it is due by then.
    clock.callAt(Time(200), &context, [&] {
        seen.emplace_back(5, clock.now());
        // Added at 200, so it is due at 250: before call 1 at 300 and within the advance to 500.
        clock.callAfter(Time(50), &context, note(6));
    });
    clock.advanceTo(Time(500));
    const std::vector<std::pair<int, Time>> expected = {
        {2, Time(100)}, {3, Time(100)}, {5, Time(200)}, {6, Time(250)}, {1, Time(300)}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(clock.now(), Time(500));
    // Call 4, due at 900, is still waiting.
    EXPECT_EQ(clock.pending(), 1u);
}

TEST(VirtualClock, NeverRunsBackwardsNorCallsFromInsideCallAt)
{
    timing::VirtualClock clock;
    QObject context;
    clock.advanceTo(Time(1000));
    clock.advanceTo(Time(400));
    EXPECT_EQ(clock.now(), Time(1000));
    int calls = 0;
    clock.callAt(Time(10), &context, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // An advance of zero length is enough to run a call that was overdue when it was added.
    clock.advanceTo(clock.now());
    EXPECT_EQ(calls, 1);
}

// The inner block destroys the context before the clock reaches 10.
TEST(VirtualClock, ACallWhoseContextIsGoneIsDropped)
{
    timing::VirtualClock clock;
    int calls = 0;
    {
        QObject context;
        clock.callAt(Time(10), &context, [&] { ++calls; });
    }
    clock.advanceTo(Time(20));
    EXPECT_EQ(calls, 0);
}

// Advances clock by step whenever the event loop runs, as a recording's
// frame loop does, and counts the steps.
class Stepper {
public:
    Stepper(timing::VirtualClock &clock, Time step) : clock_(clock), step_(step)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            ++steps;
            clock_.advanceTo(clock_.now() + step_);
        });
        // An interval of 0 fires on each pass of the event loop, so the clock moves only while a
        // wait is processing events.
        timer_.start(0);
    }
    int steps = 0;

private:
    timing::VirtualClock &clock_;
    Time step_;
    QTimer timer_;
};

TEST(PanelWaits, ThePauseLastsThreeSecondsOfTheClockItIsGiven)
{
    timing::VirtualClock clock;
    Stepper stepper(clock, Time(100));
    console::pauseWithoutInput(Time(3000), clock);
    EXPECT_EQ(clock.now(), Time(3000));
    // 30 steps of 100 make 3000; a pause that ended one pass late would show 31 steps and 3100.
    EXPECT_EQ(stepper.steps, 30);
    EXPECT_FALSE(console::inputPaused());
}

TEST(PanelWaits, AWaitEndsAtTheFirstPollOfTheClockAfterItsCondition)
{
    timing::VirtualClock clock;
    Stepper stepper(clock, Time(40));
    bool insideWait = false;
    console::waitWithoutInput(
        [&] {
            // Noted while the wait is running; the last evaluation decides what is checked below.
            insideWait = console::inputPaused();
            return clock.now() >= Time(1000);
        },
        Time(5), clock);
    EXPECT_TRUE(insideWait);
    EXPECT_EQ(clock.now(), Time(1000));
    // 25 steps of 40 make exactly 1000. Noticing the condition one step late would give 26 steps
    // and 1040.
    EXPECT_EQ(stepper.steps, 25);
}

} // namespace
