// Route entry and the reset, driven through the panel's controls.
#include "panel_fixture.h"

#include "helperlib/modal_driver.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QTimer>
#include <QWheelEvent>

namespace {

using namespace console::testing;

// Enters a route and a start position on the keypad or the digit wheels, presses the reset and
// reads the outcome from the route state, the fare panels and the stop name line. A route that is
// to be found is written beforehand, because the reset looks for its data in the fixture's folder.
// A filled fare panel shows row times 1000 plus its own number, so 5070 is panel 70 at position 5.
// Message boxes and the lamp test hold up the reset, so whatever observes them is set up before it
// starts.
class PanelRoute : public PanelTest {
protected:
    QString label2(int i) { return ctl<QLabel>(QStringLiteral("Label2_%1").arg(i))->text(); }

    // Picks digit in a wheel as a click on the item does.
    // As a user does, with the list frame brought into view first.
    void wheel(const char *list, int index, int digit)
    {
        panel.Frame1_DblClick(1);
        auto *w = ctl<QListWidget>(QStringLiteral("%1_%2").arg(QLatin1String(list)).arg(index));
        // The row number is the digit itself: wheel("List2", 4, 2) puts a 2 on the last of the
        // five route wheels.
        w->setCurrentRow(digit);
    }

    // Runs action and returns the text of the message box it shows (closed
    // with OK); its title goes to messageTitle.
    QString messageOf(const std::function<void()> &action)
    {
        QString text;
        // Armed before the action runs, because a modal box keeps the action from returning until
        // it is closed. Without a box the returned text stays empty and messageTitle keeps its
        // former value.
        helperlib::testing::onNextModal<QMessageBox>([this, &text](QMessageBox *box) {
            text = box->text();
            messageTitle = box->windowTitle();
            box->button(QMessageBox::Ok)->click();
        });
        action();
        return text;
    }

    QString messageTitle;
};

// Key 10 turns the input to the route display and key 11 to the stop display. Each also starts
// that display afresh, or the second route would join the 12 already there and the 999 would
// follow the 5.
TEST_F(PanelRoute, KeypadSequences)
{
    const QString keySound = writeSound(QStringLiteral("key.wav"));
    model.setValue(QStringLiteral("ResetSound"), keySound);

    keys({10, 1, 2, 11, 5});
    EXPECT_EQ(label2(0), QStringLiteral("12"));
    EXPECT_EQ(label2(2), QStringLiteral("5"));
    EXPECT_EQ(panel.KeypadTarget(), 0);

    keys({10, 1, 2, 3, 4, 5, 6});
    EXPECT_EQ(label2(0), QStringLiteral("12345"));
    EXPECT_EQ(panel.KeypadTarget(), -1);
    // The fourth 9 meets a full display of three digits and is dropped, as the 6 was by a full
    // display of five. Both still count as key presses: 5 + 7 + 5 make the 17 starts.
    keys({11, 9, 9, 9, 9});
    EXPECT_EQ(label2(2), QStringLiteral("999"));
    // Every key sounded on "S1", the ignored ones too.
    EXPECT_EQ(channel("S1").starts, 17u);
    EXPECT_EQ(channel("S1").file, keySound);
}

TEST_F(PanelRoute, KeypadResetLoadsTheRouteAtTheTypedPosition)
{
    writeRoute(12, 10);
    resetByKeypad(QStringLiteral("12"), QStringLiteral("5"));
    EXPECT_EQ(panel.routeState().RouteDigits, QStringLiteral("12"));
    // CurPos counts from zero, so the typed 5 is kept as 4.
    EXPECT_EQ(panel.routeState().CurPos, 4);
    EXPECT_EQ(panelValue(4).toInt(), 0);
    EXPECT_EQ(panelValue(5).toInt(), 5005);
    EXPECT_EQ(panelValue(70).toInt(), 5070);
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所5")));
    EXPECT_TRUE(ctl(QStringLiteral("Command2_0"))->isEnabled());
    EXPECT_TRUE(ctl(QStringLiteral("Command2_1"))->isEnabled());
    EXPECT_TRUE(ctl(QStringLiteral("Check1"))->isEnabled());
}

TEST_F(PanelRoute, EmptyStopDisplayStartsAtOne)
{
    writeRoute(7, 4);
    resetByKeypad(QStringLiteral("7"), QString());
    EXPECT_EQ(row(), 1);
}

TEST_F(PanelRoute, WheelsJoinTheirDigitsAndTheRouteDigitKeepsItsZeros)
{
    writeRoute(12, 10);
    model.setValue(QStringLiteral("ShowRouteNo"), 1);
    // The setting counts panels from zero, so 69 is the panel read as 70 below. That value is
    // compared as text, since a number would lose the leading zeros.
    model.setValue(QStringLiteral("RouteNoPanel"), 69);
    const int route[5] = {0, 0, 0, 1, 2};
    for (int i = 0; i < 5; ++i)
        wheel("List2", i, route[i]);
    const int stop[3] = {0, 0, 3};
    for (int i = 0; i < 3; ++i)
        wheel("List3", i, stop[i]);
    click(QStringLiteral("Command1_0"));
    EXPECT_EQ(panel.routeState().CurPos, 2);
    EXPECT_EQ(panelValue(70).toString(), QStringLiteral("00012"));
}

TEST_F(PanelRoute, WheelsSoundAndTurnWithTheMouseWheel)
{
    const QString keySound = writeSound(QStringLiteral("key.wav"));
    const QString routeSound = writeSound(QStringLiteral("route.wav"));
    model.setValue(QStringLiteral("ResetSound"), keySound);
    model.setValue(QStringLiteral("RouteSetSound"), routeSound);
    panel.Frame1_DblClick(1);
    auto *routeWheel = ctl<QListWidget>(QStringLiteral("List2_0"));
    QTest::mouseClick(routeWheel->viewport(), Qt::LeftButton, {}, QPoint(4, 8));
    EXPECT_EQ(routeWheel->currentRow(), 0);
    EXPECT_EQ(channel("S1").file, keySound);
    EXPECT_EQ(channel("S1").starts, 1u);

    auto *stopWheel = ctl<QListWidget>(QStringLiteral("List3_2"));
    // From the zero shown, three notches down lead to 1, 2 and 3 and the notch up goes back to 2.
    // Each of the four turns starts the sound, which takes the count from 1 to 5.
    for (int notch : {-120, -120, -120, 120}) {
        QWheelEvent turn(QPointF(5, 5), stopWheel->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, notch), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(stopWheel->viewport(), &turn);
    }
    EXPECT_EQ(stopWheel->currentRow(), 2);
    EXPECT_EQ(channel("S1").starts, 5u);
    EXPECT_EQ(channel("S1").file, routeSound);
}

TEST_F(PanelRoute, UntouchedWheelsOfAChosenGroupCountAsTheZeroTheyShow)
{
    // Both routes exist, so a wrong reading of the wheels would load 12 without an error and show
    // up in RouteDigits. Thirty rows make position 20 a valid start.
    writeRoute(12, 10);
    writeRoute(10002, 30);
    // 1 0 0 0 2 with the zeros never turned is route 10002, not 12.
    wheel("List2", 0, 1);
    wheel("List2", 4, 2);
    wheel("List3", 1, 2);
    click(QStringLiteral("Command1_0"));
    EXPECT_EQ(panel.routeState().RouteDigits, QStringLiteral("10002"));
    // 0 2 0 is position 20.
    EXPECT_EQ(row(), 20);
}

TEST_F(PanelRoute, LeadingUntouchedWheelsDropAndAnUntouchedGroupStartsAtOne)
{
    writeRoute(3, 10);
    wheel("List2", 4, 3);
    click(QStringLiteral("Command1_0"));
    EXPECT_EQ(panel.routeState().RouteDigits, QStringLiteral("00003"));
    EXPECT_EQ(row(), 1);
}

TEST_F(PanelRoute, MissingRouteKeepsTheBoard)
{
    writeRoute(1, 5);
    resetByKeypad(QStringLiteral("1"), QStringLiteral("2"));
    const QImage strip = board.stopNameLine()->strip();
    const QString routeSound = writeSound(QStringLiteral("route.wav"));
    // Set after the first reset, so that the single start counted below belongs to the failed one.
    model.setValue(QStringLiteral("RouteSetSound"), routeSound);

    const QString text = messageOf([&] { resetByKeypad(QStringLiteral("99"), QStringLiteral("1")); });
    // Titled as the board is, and naming the folder that was searched.
    EXPECT_EQ(messageTitle, board.windowTitle());
    EXPECT_TRUE(messageTitle.startsWith(QStringLiteral("ミルネ盤 - 型番:")));
    EXPECT_EQ(text, QStringLiteral("指定した系統のデータがありません...\r\n（探したフォルダ：%1）")
                        .arg(QDir::toNativeSeparators(dir.path())));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("99.hy3"))));
    EXPECT_EQ(panelValue(2).toInt(), 2002);
    EXPECT_EQ(board.stopNameLine()->strip(), strip);
    EXPECT_EQ(panel.routeState().RouteDigits, QStringLiteral("1"));
    // The route-setting sound played all the same, once.
    EXPECT_EQ(channel("S1").starts, 1u);
    EXPECT_EQ(channel("S1").file, routeSound);
}

TEST_F(PanelRoute, StartPositionClampedToThreeHundred)
{
    writeRoute(4, 10);
    // The wheels ask for 350, which is cut to 300. Route 4 has 10 rows and is refused even so;
    // route 5 has one row more than the limit, so landing on 300 shows the limit at work and not
    // the end of the data.
    writeRoute(5, 301);
    const int stop[3] = {3, 5, 0};
    for (int i = 0; i < 3; ++i)
        wheel("List3", i, stop[i]);
    wheel("List2", 4, 4);
    const QString text = messageOf([&] { click(QStringLiteral("Command1_0")); });
    EXPECT_EQ(text, QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい."));
    EXPECT_FALSE(ctl(QStringLiteral("Command2_1"))->isEnabled());

    wheel("List2", 4, 5);
    click(QStringLiteral("Command1_0"));
    EXPECT_EQ(row(), 300);
}

TEST_F(PanelRoute, LampTestLightsEverySegmentWhileTheLineSaysSo)
{
    writeRoute(2, 3);
    model.setValue(QStringLiteral("TsugiwaMode"), 1);
    board.stopNameLine()->setTsugiwaMode(1);
    bool allLit = true;
    QImage lineDuringPause;
    // allLit begins as true and would pass if the timer never ran during the pause; this flag
    // rules that out.
    bool observed = false;
    // Timers run during the pause; this one looks at the board half way.
    QTimer::singleShot(1500, [&] {
        observed = true;
        for (int k = 1; k <= 70; ++k)
            allLit = allLit && panelValue(k).toString() == QStringLiteral("8888");
        lineDuringPause = board.stopNameLine()->strip();
    });
    resetByKeypad(QStringLiteral("2"), QStringLiteral("2"));
    ASSERT_TRUE(observed);
    EXPECT_TRUE(allLit);
    // The message stands without a prefix although mode 1 is set; the stop name afterwards has it
    // again.
    EXPECT_EQ(lineDuringPause, nameStrip(QStringLiteral("系統選別中"), 0));
    // Afterwards the start row with its prefix, and the prefix option kept.
    EXPECT_EQ(panelValue(1).toInt(), 0);
    EXPECT_EQ(panelValue(2).toInt(), 2002);
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所2"), 1));
    EXPECT_EQ(board.stopNameLine()->TsugiwaMode(), 1);
}

TEST_F(PanelRoute, PanelsBeforeTheStartShowZeroAfterTheReset)
{
    writeRoute(6, 10);
    // A leftover value on a panel before the start, which the reset has to replace with zero.
    board.farePanel(3)->setValue(77);
    resetByKeypad(QStringLiteral("6"), QStringLiteral("5"));
    for (int k : {1, 3, 4})
        EXPECT_EQ(panelValue(k).toInt(), 0) << k;
    EXPECT_EQ(panelValue(5).toInt(), 5005);
}

TEST_F(PanelRoute, DoubleClickOnAFrameShowsTheOtherAndIsKept)
{
    auto *lists = ctl<QWidget>(QStringLiteral("Frame1_0"));
    auto *pad = ctl<QWidget>(QStringLiteral("Frame1_1"));
    panel.show();
    EXPECT_TRUE(pad->isVisible());
    EXPECT_FALSE(lists->isVisible());
    // Near the bottom left corner the click meets the frame itself and not one of its keys.
    QTest::mouseDClick(pad, Qt::LeftButton, {}, QPoint(5, pad->height() - 5));
    EXPECT_TRUE(lists->isVisible());
    // Its controls come with it, the first time too.
    for (const char *name : {"List2_0", "List3_2", "Command1_0", "Label5"}) {
        const QWidget *control = ctl<QWidget>(QLatin1String(name));
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->isVisible()) << name;
    }
    EXPECT_EQ(model.ctrlDataInfo().KeypadIndex, 1);
    // A value from the settings file switches back.
    model.setValue(QStringLiteral("KeypadIndex"), 0);
    EXPECT_TRUE(pad->isVisible());
    EXPECT_EQ(panel.KeypadIndex(), 0);
}

} // namespace
