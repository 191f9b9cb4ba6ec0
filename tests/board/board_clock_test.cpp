// The clock tick: hours and minutes of the time of day into the two clock panels.
#include "board/clock_reading.h"
#include "board/fare_board.h"
#include "controls/seven_segment.h"

#include <QTimer>
#include <gmock/gmock.h>

namespace {

// The time source is replaced and the tick called directly, so no real clock is involved. Seconds
// are dropped without rounding: 23:59:59 gives 23 and 59.
TEST(BoardClock, TickGivesHoursAndMinutesAsReals)
{
    struct Case {
        QTime time;
        double hours, minutes;
    };
    const Case cases[] = {
        {QTime(0, 0, 0), 0, 0},
        {QTime(9, 5, 0), 9, 5},
        {QTime(23, 59, 59), 23, 59},
        {QTime(12, 30, 45), 12, 30},
    };
    for (const Case &c : cases) {
        board::FareBoard board;
        board.setTimeSource([&] { return c.time; });
        board.Timer1_Timer();
        for (int i = 0; i < 2; ++i) {
            const QVariant value = board.timePanel(i)->Value();
            EXPECT_EQ(value.typeId(), QMetaType::Double) << c.time.toString().toStdString();
            EXPECT_EQ(value.toDouble(), i == 0 ? c.hours : c.minutes) << c.time.toString().toStdString();
        }
    }
}

TEST(BoardClock, InvalidTimeLeavesThePanelsAlone)
{
    board::FareBoard board;
    // A value no tick has set, so that any write to the panel shows.
    board.timePanel(0)->setValue(7);
    board.setTimeSource([] { return QTime(); });
    board.Timer1_Timer();
    EXPECT_EQ(board.timePanel(0)->Value(), QVariant(7));
    EXPECT_FALSE(board::clockReading(QTime()).has_value());
}

TEST(BoardClock, TimerTicksEverySecondOnlyOnceSwitchedOn)
{
    board::FareBoard board;
    QTimer *timer = board.findChild<QTimer *>(QStringLiteral("Timer1"));
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer, board.clockTimer());
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_FALSE(timer->isActive());

    board.setTimeSource([] { return QTime(9, 5, 0); });
    // Fires the signal by name while the timer is stopped. This tests the connection to the tick
    // without waiting a second, and does not depend on the real time.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_EQ(board.timePanel(0)->Value(), QVariant(9.0));
    EXPECT_EQ(board.timePanel(1)->Value(), QVariant(5.0));
}

} // namespace
