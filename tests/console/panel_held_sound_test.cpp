// A synchronous step sound holds the board: input that arrives meanwhile
// waits and is handled afterwards in its order, Escape or the tape's ■ ends
// the wait and the sound, and a song of days does not hold it at all. The
// input comes through the panel's window, as the window system delivers it.
#include "panel_fixture.h"

#include <QLabel>
#include <QTimer>

namespace {

using namespace console::testing;

class PanelHeldSound : public PanelTest {
protected:
    PanelHeldSound()
    {
        panel.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&panel));
        writeRoute(8, 10);
        resetByKeypad(QStringLiteral("8"), QStringLiteral("1"));
        model.setValue(QStringLiteral("StepSoundSync"), -1);
    }
    void stepSound(const QString &file) { model.setValue(QStringLiteral("StepSound"), file); }
    // Presses the left button on a control through the panel's window.
    void pressThroughWindow(const char *name)
    {
        QWidget *widget = ctl<QWidget>(QLatin1String(name));
        QTest::mouseClick(panel.windowHandle(), Qt::LeftButton, {}, widget->mapTo(&panel, widget->rect().center()));
    }
    void forward() { click(QStringLiteral("Command2_1")); }
    QString routeLabel() { return ctl<QLabel>(QStringLiteral("Label2_0"))->text(); }
};

TEST_F(PanelHeldSound, EscapeEndsTheWaitAndTheSound)
{
    stepSound(writeSound(QStringLiteral("long.wav"), 10 * soundtest::kRate));
    QTimer::singleShot(100, [this] { QTest::keyClick(panel.windowHandle(), Qt::Key_Escape); });
    forward();
    // Ten seconds of sound, cut off: the channel is closed, not finished.
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Closed);
    EXPECT_EQ(channel("S2").ends, 0u);
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(panelValue(1).toInt(), 2001);
}

TEST_F(PanelHeldSound, TheTapesStopButtonEndsTheWaitAndTheSound)
{
    stepSound(writeSound(QStringLiteral("long.wav"), 10 * soundtest::kRate));
    ctl<QWidget>(QStringLiteral("grpM_Tape"))->setEnabled(true);
    ctl(QStringLiteral("cmdTapeStop"))->setEnabled(true);
    int stops = 0;
    QObject::connect(ctl(QStringLiteral("cmdTapeStop")), &QAbstractButton::clicked, [&stops] { ++stops; });
    QTimer::singleShot(100, [this] { pressThroughWindow("cmdTapeStop"); });
    forward();
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Closed);
    EXPECT_EQ(row(), 2);
    // The press itself then does the stop button's own work.
    QTest::qWait(50);
    EXPECT_EQ(stops, 1);
}

TEST_F(PanelHeldSound, InputDuringTheWaitIsHandledAfterItInItsOrder)
{
    stepSound(writeSound(QStringLiteral("step.wav"), soundtest::kRate / 4));
    QString labelDuringSound;
    int shownDuringSound = 0;
    QTimer::singleShot(50, [&] {
        pressThroughWindow("CommandButton1_10"); // 系統
        pressThroughWindow("CommandButton1_4");
        QTest::keyClick(panel.windowHandle(), Qt::Key_Right); // a shortcut: one step more
        pressThroughWindow("CommandButton1_2");
    });
    QTimer::singleShot(120, [&] {
        labelDuringSound = routeLabel();
        shownDuringSound = panelValue(1).toInt();
    });
    forward();
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Finished);
    EXPECT_EQ(labelDuringSound, QStringLiteral("8"));
    EXPECT_EQ(shownDuringSound, 1001); // the step shows once its sound has ended
    EXPECT_EQ(row(), 2);
    // The held keys and the held step, after the sound; the step holds for
    // its own sound, and the last key waits behind it.
    QString labelDuringSecondSound;
    QTimer::singleShot(100, [&] { labelDuringSecondSound = routeLabel(); });
    QTRY_COMPARE_WITH_TIMEOUT(panelValue(1).toInt(), 3001, 5000);
    EXPECT_EQ(labelDuringSecondSound, QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(routeLabel(), QStringLiteral("42"), 5000);
}

// A MIDI whose first event waits 0x0FFFFFFF ticks would hold the board for
// days; it is refused, and the step goes on at once.
TEST_F(PanelHeldSound, ASongOfDaysDoesNotHoldTheBoard)
{
    if (!soundtest::soundFontInstalled())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    soundgen::MidiSong song;
    song.notes.push_back({0x0FFFFFFF, song.ticksPerQuarter, 0, 69, 110});
    soundtest::writeBytes(path(QStringLiteral("days.mid")), soundgen::encodeMidi(song));
    stepSound(path(QStringLiteral("days.mid")));
    forward();
    EXPECT_EQ(row(), 2);
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Closed);
    EXPECT_EQ(channel("S2").starts, 0u);
}

} // namespace
