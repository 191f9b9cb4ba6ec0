// The keypad, the digit wheels, the start position and the stepping rules.
#include "fare/keypad.h"
#include "fare/stepping.h"

#include <gmock/gmock.h>

namespace {

using namespace fare;

// Sends the keys one at a time to a fresh pad, since the result depends on their order.
Keypad pressed(std::initializer_list<int> keys)
{
    Keypad pad;
    for (int key : keys)
        pad.press(key);
    return pad;
}

TEST(KeypadTest, SequencesFillRouteAndStop)
{
    struct Case {
        std::initializer_list<int> keys;
        const char *route;
        const char *stop;
        qint16 target;
    };
    // The route takes five digits and the stop three; further digits are dropped. Pressing a
    // target key empties the field it selects and leaves the other alone: after route 4, stop 2
    // and route again, the route is empty and the stop is still 2.
    const Case cases[] = {
        {{kKeyRoute, 1, 2, kKeyStop, 5}, "12", "5", Keypad::TargetStop},
        {{kKeyRoute, 1, 2, 3, 4, 5, 6}, "12345", "", Keypad::TargetRoute},
        {{7, 8, 9, 1}, "", "789", Keypad::TargetStop},  // the pad starts on the stop position
        {{kKeyRoute, 4, kKeyStop, 2, kKeyRoute}, "", "2", Keypad::TargetRoute},
        {{3, kKeyStop, 1}, "", "1", Keypad::TargetStop},
        {{kKeyRoute, 0, 0, 0, 1, 2}, "00012", "", Keypad::TargetRoute},
    };
    for (const Case &c : cases) {
        const Keypad pad = pressed(c.keys);
        EXPECT_EQ(pad.routeText(), QLatin1String(c.route));
        EXPECT_EQ(pad.stopText(), QLatin1String(c.stop));
        EXPECT_EQ(pad.KeypadTarget(), c.target);
    }
}

TEST(DigitWheels, UnchosenWheelsOfAChosenRowCountAsZero)
{
    // -1 marks a wheel with nothing chosen. One chosen wheel is enough to make the others count as
    // 0, but a row with none chosen gives an empty text, not 000.
    EXPECT_EQ(joinedDigits({0, 0, 0, 1, 2}), QStringLiteral("00012"));
    EXPECT_EQ(joinedDigits({1, -1, -1, -1, 2}), QStringLiteral("10002"));
    EXPECT_EQ(joinedDigits({-1, -1, 1, -1, 2}), QStringLiteral("00102"));
    EXPECT_EQ(joinedDigits({-1, -1, -1}), QString());
}

TEST(StartPosition, ClampedToOneToThreeHundred)
{
    struct Case {
        const char *text;
        qint16 start;
    };
    // Empty text and zeros become 1, and numbers above 300 become 300. Leading zeros do not change
    // the value: 003 is 3.
    for (const Case &c : {Case{"", 1}, Case{"0", 1}, Case{"000", 1}, Case{"5", 5}, Case{"003", 3},
                          Case{"300", 300}, Case{"350", 300}, Case{"999", 300}})
        EXPECT_EQ(startPosition(QLatin1String(c.text)), c.start) << c.text;
}

TEST(Stepping, StopsAtBothEnds)
{
    RouteState route;
    route.RowCount = 10;
    struct Case {
        qint16 cur;
        StepDirection direction;
        std::optional<qint16> next;
    };
    // CurPos counts from 0, so with 10 rows the last position is 9. At either end the result is
    // nullopt, not the unchanged position.
    for (const Case &c : {Case{2, StepDirection::Back, 1}, Case{0, StepDirection::Back, std::nullopt},
                          Case{8, StepDirection::Forward, 9}, Case{9, StepDirection::Forward, std::nullopt}}) {
        route.CurPos = c.cur;
        EXPECT_EQ(steppedPosition(route, c.direction), c.next) << c.cur;
    }
}

TEST(Stepping, NeverBeyondTheTableWhateverTheCount)
{
    RouteState route;
    // The count alone would allow a step to 301. The table has 301 rows, so 300 is its last
    // position.
    route.RowCount = 32767;
    route.CurPos = 300;
    EXPECT_EQ(steppedPosition(route, StepDirection::Forward), std::nullopt);
}

TEST(StepSound, ChosenAlwaysOrByColumnValue)
{
    StepSoundOptions options;
    options.always = QStringLiteral("step.wav");
    options.byValue[0] = QStringLiteral("one.wav");
    options.byValue[1] = QStringLiteral("two.wav");
    options.byValue[2] = QStringLiteral("three.wav");
    options.column = 72;
    FareRow row;
    // byColumn is still off, so the column setting has no effect yet.
    EXPECT_EQ(stepSoundFile(row, options), QStringLiteral("step.wav"));
    options.byColumn = true;
    struct Case {
        qint16 value;
        const char *file;
    };
    for (const Case &c : {Case{1, "one.wav"}, Case{2, "two.wav"}, Case{3, "three.wav"}, Case{0, ""},
                          Case{4, ""}, Case{-1, ""}}) {
        // Column 72 is element 71. Value v picks byValue[v - 1] for 1 to 3; other values give an
        // empty name, without falling back to the sound in always.
        row.Columns[71] = c.value;
        EXPECT_EQ(stepSoundFile(row, options), QLatin1String(c.file)) << c.value;
    }
}

} // namespace
