/*
 * Checks the state a panel keeps rather than how it draws: defaults, setter limits, stored
 * settings, notifications and mouse input. Most tests build a panel, drive it through its setters
 * and compare the getters, turning to readCells only where the display matters. Two routes lead
 * into the same state: the setters bring several numbers into range and notify, while
 * applyStoredSettings writes out-of-range numbers as they are and stays silent.
 */
#include "property_notifications.h"
#include "seven_segment_reader.h"

#include "controls/seven_segment.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using controls::M_Degit;
using controls::testing::readCells;

namespace {

TEST(SevenSegmentProperties, DefaultsOfANewPanel)
{
    const M_Degit panel;
    // Colours hold red in the lowest byte, so 0x72D2F8 below is red 248, green 210, blue 114.
    EXPECT_EQ(panel.BaseForeColor(), 0x969696u);
    EXPECT_EQ(panel.DegitForeColor(), 0x72D2F8u);
    EXPECT_EQ(panel.FillZero(), 0);
    EXPECT_EQ(panel.ZeroMode(), 0);
    EXPECT_EQ(panel.Shift(), 0);
    EXPECT_EQ(panel.Keta(), 4);
    EXPECT_EQ(panel.DegitSize(), 0);
    EXPECT_EQ(panel.DegitStyle(), 0);
    EXPECT_EQ(panel.Value(), QVariant(0));
    EXPECT_TRUE(panel.UserSet());
    EXPECT_EQ(panel.BackColor(), 0x808080u);
    // Four cells of 13 pixels make the width of 52.
    EXPECT_EQ(panel.size(), QSize(52, 20));
}

struct SetterCase {
    const char *name;
    // May make several calls, for limits that depend on another property, such as FillZero after
    // Keta.
    std::function<void(M_Degit &)> set;
    std::function<int(const M_Degit &)> get;
    int expected;
};

TEST(SevenSegmentProperties, SettersNormaliseOutOfRangeValues)
{
    // Each getter is brought to int so that one table and one comparison serve all the properties.
    auto keta = [](const M_Degit &p) { return int(p.Keta()); };
    auto size = [](const M_Degit &p) { return int(p.DegitSize()); };
    auto fill = [](const M_Degit &p) { return int(p.FillZero()); };
    auto shift = [](const M_Degit &p) { return int(p.Shift()); };
    auto zero = [](const M_Degit &p) { return int(p.ZeroMode()); };
    auto style = [](const M_Degit &p) { return int(p.DegitStyle()); };
    // The rules differ by property. Keta outside 1 to 15 falls back to 4 instead of the nearest
    // limit, and DegitSize or ZeroMode above 3 falls back to 0. FillZero is capped at Keta, so 9
    // becomes 4, or 2 in two cells. Shift is capped at Keta - 1 and raised to 0, so 9 becomes 3
    // and a single cell allows no shift. DegitStyle 9 is kept as given.
    const SetterCase cases[] = {
        {"Keta 0", [](M_Degit &p) { p.setKeta(0); }, keta, 4},
        {"Keta 16", [](M_Degit &p) { p.setKeta(16); }, keta, 4},
        {"Keta 15", [](M_Degit &p) { p.setKeta(15); }, keta, 15},
        {"Keta 1", [](M_Degit &p) { p.setKeta(1); }, keta, 1},
        {"DegitSize 7", [](M_Degit &p) { p.setDegitSize(7); }, size, 0},
        {"DegitSize -1", [](M_Degit &p) { p.setDegitSize(-1); }, size, 0},
        {"DegitSize 3", [](M_Degit &p) { p.setDegitSize(3); }, size, 3},
        {"FillZero 9", [](M_Degit &p) { p.setFillZero(9); }, fill, 4},
        {"FillZero 4", [](M_Degit &p) { p.setFillZero(4); }, fill, 4},
        {"FillZero 9 in 2 cells", [](M_Degit &p) { p.setKeta(2); p.setFillZero(9); }, fill, 2},
        {"Shift 9", [](M_Degit &p) { p.setShift(9); }, shift, 3},
        {"Shift -2", [](M_Degit &p) { p.setShift(-2); }, shift, 0},
        {"Shift 2", [](M_Degit &p) { p.setShift(2); }, shift, 2},
        {"Shift 1 in 1 cell", [](M_Degit &p) { p.setKeta(1); p.setShift(1); }, shift, 0},
        {"ZeroMode 4", [](M_Degit &p) { p.setZeroMode(4); }, zero, 0},
        {"ZeroMode 3", [](M_Degit &p) { p.setZeroMode(3); }, zero, 3},
        {"DegitStyle 9", [](M_Degit &p) { p.setDegitStyle(9); }, style, 9},
    };
    for (const auto &c : cases) {
        // A new panel for each case, because a Keta left by one case would move the limits of the
        // next.
        M_Degit panel;
        c.set(panel);
        EXPECT_EQ(c.get(panel), c.expected) << c.name;
    }
}

TEST(SevenSegmentProperties, ColoursValueAndUserSetAreStoredUnchanged)
{
    M_Degit panel;
    // The top byte is no part of the colour, yet it must come back too.
    panel.setBaseForeColor(0xFF123456);
    panel.setDegitForeColor(0x00ABCDEF);
    panel.setBackColor(0x00010203);
    // The leading space must survive: text is neither trimmed nor turned into a number.
    panel.setValue(QStringLiteral(" 12"));
    panel.setUserSet(false);
    EXPECT_EQ(panel.BaseForeColor(), 0xFF123456u);
    EXPECT_EQ(panel.DegitForeColor(), 0x00ABCDEFu);
    EXPECT_EQ(panel.BackColor(), 0x00010203u);
    EXPECT_EQ(panel.Value(), QVariant(QStringLiteral(" 12")));
    EXPECT_FALSE(panel.UserSet());
    panel.setValue(9.0);
    // The type is checked because numeric variants compare by value, so an int 9 would equal 9.0.
    EXPECT_EQ(panel.Value().typeId(), QMetaType::Double);
}

TEST(SevenSegmentProperties, ResetDegitLightsEverySegmentAndKeepsTheSettings)
{
    M_Degit panel;
    // Settings other than the defaults, so that a reset which also cleared them would be noticed.
    // The shift must not move the eights out of their cells either.
    panel.setShift(2);
    panel.setZeroMode(3);
    panel.setFillZero(2);
    panel.ResetDegit(-1);
    EXPECT_EQ(readCells(panel), QStringLiteral("8888"));
    EXPECT_EQ(panel.Value(), QVariant(QStringLiteral("8888")));
    EXPECT_EQ(panel.Shift(), 2);
    EXPECT_EQ(panel.ZeroMode(), 3);
    EXPECT_EQ(panel.FillZero(), 2);
}

TEST(SevenSegmentProperties, ResetDegitWithAnyOtherModeBlanksThePanel)
{
    for (qint16 mode : {0, 1, 5}) {
        M_Degit panel;
        panel.setKeta(3);
        panel.setZeroMode(3); // would show 0 for the empty text
        panel.setValue(456);
        panel.ResetDegit(mode);
        // Spaces stand for cells drawn with every segment unlit; bare background would read as
        // dots.
        EXPECT_EQ(readCells(panel), QStringLiteral("   ")) << mode;
        // An invalid variant also converts to an empty string, so the type is checked apart from
        // the text.
        EXPECT_EQ(panel.Value().typeId(), QMetaType::QString) << mode;
        EXPECT_TRUE(panel.Value().toString().isEmpty()) << mode;
        EXPECT_EQ(panel.ZeroMode(), 3) << mode;
    }
}

// Every stored key is a property of the widget whose setter notifies that
// property alone.
TEST(SevenSegmentProperties, EverySetterOfAStoredPropertyNotifiesItsKey)
{
    M_Degit panel;
    PropertyNotifications notifications(panel);
    // All setters work on the one panel, in this order. Keta 4, DegitSize 0 and UserSet true are
    // the values it already has, so a setter must notify even when nothing changes.
    const std::vector<std::pair<QString, std::function<void()>>> setters{
        {"BaseForeColor", [&] { panel.setBaseForeColor(1); }},
        {"DegitForeColor", [&] { panel.setDegitForeColor(2); }},
        {"FillZero", [&] { panel.setFillZero(1); }},
        {"ZeroMode", [&] { panel.setZeroMode(1); }},
        {"Shift", [&] { panel.setShift(1); }},
        {"Keta", [&] { panel.setKeta(4); }},
        {"DegitSize", [&] { panel.setDegitSize(0); }},
        {"DegitStyle", [&] { panel.setDegitStyle(1); }},
        {"Value", [&] { panel.setValue(3); }},
        {"UserSet", [&] { panel.setUserSet(true); }},
        {"BackColor", [&] { panel.setBackColor(4); }},
    };
    // A watched property without a setter in the list makes the counts differ.
    EXPECT_EQ(notifications.watched(), int(setters.size()));
    const QVariantMap stored = panel.storedSettings();
    for (const auto &[key, set] : setters) {
        // Without this, names from the previous setter would still be in the list compared below.
        notifications.clear();
        set();
        EXPECT_EQ(notifications.notified(), QStringList{key});
        EXPECT_TRUE(stored.contains(key)) << key.toStdString();
        // The settings are read again here because the map taken before the loop holds the old
        // values.
        EXPECT_EQ(panel.property(key.toLatin1().constData()), panel.storedSettings().value(key)) << key.toStdString();
    }
}

TEST(SevenSegmentProperties, StoredSettingsRoundTripTheElevenKeys)
{
    M_Degit panel;
    // Values that differ from the defaults, or a panel that ignored the map would pass as well.
    panel.setKeta(2);
    panel.setDegitStyle(1);
    panel.setValue(QStringLiteral("AB"));
    panel.setUserSet(false);
    const QVariantMap stored = panel.storedSettings();
    EXPECT_EQ(stored.size(), 11);
    M_Degit other;
    other.applyStoredSettings(stored);
    EXPECT_EQ(other.storedSettings(), stored);
}

TEST(SevenSegmentProperties, AppliedStoredSettingsSkipSetterRulesResizingAndDrawing)
{
    M_Degit panel;
    // Neither 52 x 20, the size for four cells, nor 208 wide, the size for sixteen, so any
    // resizing by the call would show.
    panel.resize(78, 24);
    PropertyNotifications notifications(panel);
    // The setters would turn Keta 16 into 4, Shift 9 into 3 and DegitSize 7 into 0; here each
    // number must arrive untouched. The unknown last key must do no harm.
    panel.applyStoredSettings({{"Keta", 16}, {"Shift", 9}, {"FillZero", 20}, {"ZeroMode", 6},
                               {"DegitSize", 7}, {"DegitStyle", 1}, {"Value", 5},
                               {"BackColor", 0x00FF00}, {"Keta_typo", 1}});
    EXPECT_EQ(panel.Keta(), 16);
    EXPECT_EQ(panel.Shift(), 9);
    EXPECT_EQ(panel.FillZero(), 20);
    EXPECT_EQ(panel.ZeroMode(), 6);
    EXPECT_EQ(panel.DegitSize(), 7);
    EXPECT_EQ(panel.DegitStyle(), 1);
    EXPECT_EQ(panel.Value(), QVariant(5));
    EXPECT_EQ(panel.size(), QSize(78, 24));
    EXPECT_TRUE(notifications.notified().isEmpty());
    // Only the new background shows until a redrawing property is set.
    const QImage &img = panel.image();
    for (QPoint p : {QPoint(0, 0), QPoint(img.width() / 2, img.height() / 2), QPoint(img.width() - 1, 5)})
        EXPECT_EQ(QColor(img.pixel(p)), QColor(0, 0xFF, 0));
}

TEST(SevenSegmentProperties, MissingOrUnreadableStoredKeysGiveTheDefaults)
{
    M_Degit panel;
    // Moves three properties off their defaults first, so that a key skipped instead of reset
    // would keep its old value and fail.
    panel.setKeta(7);
    panel.setBaseForeColor(1);
    panel.setUserSet(false);
    // The text is no number and 70000 lies beyond 32767, the largest qint16. BaseForeColor and
    // UserSet are absent from the map and must return to their defaults as well.
    panel.applyStoredSettings({{"Keta", QStringLiteral("many")}, {"ZeroMode", 70000}});
    const QVariantMap defaults = M_Degit().storedSettings();
    EXPECT_EQ(panel.storedSettings(), defaults);
}

TEST(SevenSegmentProperties, OnlyALeftDoubleClickRaisesDblClick)
{
    M_Degit panel;
    QSignalSpy spy(&panel, &M_Degit::DblClick);
    QTest::mouseDClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(spy.count(), 1);
    QTest::mouseDClick(&panel, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    QTest::mouseDClick(&panel, Qt::MiddleButton, Qt::NoModifier, QPoint(3, 3));
    // Still the one from the left button: the other two added nothing.
    EXPECT_EQ(spy.count(), 1);
    // A held modifier key does not suppress the signal.
    QTest::mouseDClick(&panel, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, 12));
    EXPECT_EQ(spy.count(), 2);
}

// Records presses that reach it, as the board does to start a drag.
class PressRecorder : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

// Qt offers a press that a child widget ignores to its parent, and a plain QWidget ignores
// presses, so the panel has to accept them itself.
TEST(SevenSegmentProperties, PressesOnThePanelDoNotReachTheWindowBehind)
{
    PressRecorder window;
    // The window owns the panel and deletes it when it goes out of scope.
    auto *panel = new M_Degit(&window);
    panel->move(10, 10);
    window.resize(100, 50);
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(window.presses, 0);
    // The panel covers x 10 to 61 and y 10 to 29, so this press hits the bare window and proves
    // that the recorder counts.
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(90, 45));
    EXPECT_EQ(window.presses, 1);
}

} // namespace
