// Stepping, step sounds, the display clear and the keyboard, driven through
// the panel's controls.
#include "panel_fixture.h"

#include "console/tape_hooks.h"
#include "helperlib/modal_driver.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMessageBox>
#include <QTimer>

namespace {

using namespace console::testing;

class PanelDrive : public PanelTest {
protected:
    void loadRoute(int rows, const QString &start)
    {
        // The file must be in the fare folder before the keypad reset, which reads it.
        writeRoute(8, rows);
        resetByKeypad(QStringLiteral("8"), start);
        // The start position counts from 1, as row() does. A failed ASSERT leaves only this
        // helper, and the calling test goes on.
        ASSERT_EQ(row(), start.toInt());
    }
    void forward() { click(QStringLiteral("Command2_1")); }
    void back() { click(QStringLiteral("Command2_0")); }
};

TEST_F(PanelDrive, SteppingStopsAtBothEndsWithoutSoundOrRedisplay)
{
    const QString stepSound = writeSound(QStringLiteral("step.wav"));
    model.setValue(QStringLiteral("StepSound"), stepSound);
    loadRoute(10, QStringLiteral("3"));
    back();
    EXPECT_EQ(row(), 2);
    // writeRoute puts 1000 * row + column in each cell, so panel 70 at row 2 shows 2070.
    EXPECT_EQ(panelValue(70).toInt(), 2070);
    back();
    EXPECT_EQ(row(), 1);

    // Nothing at the first row: no sound, and a panel changed by hand stays.
    board.farePanel(70)->setValue(5);
    // Exactly the two steps back from row 3: the reset itself started nothing on this channel.
    EXPECT_EQ(channel("S2").starts, 2u);
    back();
    EXPECT_EQ(row(), 1);
    EXPECT_EQ(channel("S2").starts, 2u);
    EXPECT_EQ(panelValue(70).toInt(), 5);

    // Nine steps lead from row 1 to row 10, which brings the two sounds so far to eleven.
    for (int i = 0; i < 9; ++i)
        forward();
    EXPECT_EQ(row(), 10);  // the last record, never a start position
    EXPECT_EQ(panelValue(70).toInt(), 10070);
    EXPECT_EQ(channel("S2").starts, 11u);
    EXPECT_EQ(channel("S2").file, stepSound);
    // A value no row holds in this column: if the refused step below redrew the board, the 5 would
    // turn back into 10070.
    board.farePanel(70)->setValue(5);
    forward();
    EXPECT_EQ(row(), 10);
    EXPECT_EQ(channel("S2").starts, 11u);
    EXPECT_EQ(panelValue(70).toInt(), 5);
}

TEST_F(PanelDrive, StepSoundChosenByColumnSeventyTwo)
{
    std::vector<fare::FareRow> rows(4);
    // One mark for each row, stored below in Columns[71], the 72nd column. Only the 2 has a sound
    // that is expected to play.
    const qint16 marks[4] = {0, 2, 4, 0};
    for (int r = 0; r < 4; ++r) {
        rows[std::size_t(r)].Chimei = QStringLiteral("停留所%1").arg(r + 1);
        rows[std::size_t(r)].Columns[0] = static_cast<qint16>(100 * (r + 1));
        rows[std::size_t(r)].Columns[71] = marks[r];
    }
    writeRoute(9, rows);
    const QString two = writeSound(QStringLiteral("two.wav"));
    model.setValue(QStringLiteral("StepSoundByColumn"), -1);
    // The setting counts from 0, so 71 is the index used for the marks above.
    model.setValue(QStringLiteral("StepSoundColumn"), 71);
    model.setValue(QStringLiteral("StepSound2"), two);
    // Another file, so that taking the wrong setting would show in the file name of the channel.
    model.setValue(QStringLiteral("StepSound1"), writeSound(QStringLiteral("one.wav")));
    resetByKeypad(QStringLiteral("9"), QStringLiteral("1"));

    EXPECT_EQ(channel("S2").starts, 0u);
    forward();  // row 2 holds 2
    EXPECT_EQ(channel("S2").starts, 1u);
    EXPECT_EQ(channel("S2").file, two);
    forward();  // row 3 holds 4: no sound, the board changes
    EXPECT_EQ(channel("S2").starts, 1u);
    EXPECT_EQ(panelValue(1).toInt(), 300);
    // The row being left holds 4 and the one reached holds 2, and the sound plays: the row reached
    // decides, in both directions.
    back();  // back to row 2 by the other button
    EXPECT_EQ(channel("S2").starts, 2u);
    EXPECT_EQ(channel("S2").file, two);
}

TEST_F(PanelDrive, SynchronousStepSoundChangesTheBoardAfterTheSound)
{
    // A quarter of a second of sound on the dummy device.
    const QString step = writeSound(QStringLiteral("long.wav"), 12000);
    model.setValue(QStringLiteral("StepSound"), step);
    model.setValue(QStringLiteral("StepSoundSync"), -1);
    loadRoute(5, QStringLiteral("1"));
    // Filled by the timer while forward() is still running. If no events were handled during the
    // sound, the value would stay invalid and the flag false, and the checks would fail.
    QVariant duringSound;
    bool playing = false;
    // Timers (and painting) go on while the board waits for the sound.
    QTimer::singleShot(50, [&] {
        duringSound = panelValue(1);
        playing = channel("S2").state == sound::ChannelState::Playing;
    });
    // Returns only when the sound is over: 12000 frames at 48 kHz last 250 ms, so the timer at 50
    // ms fires well within it and still finds row 1 on the board.
    forward();
    EXPECT_TRUE(playing);
    EXPECT_EQ(duringSound.toInt(), 1001);
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Finished);
    EXPECT_EQ(panelValue(1).toInt(), 2001);

    // The synchronous setting is still on. With both set the asynchronous one wins: the board
    // already shows row 3 while the sound plays.
    model.setValue(QStringLiteral("StepSoundAsync"), -1);
    forward();
    EXPECT_EQ(channel("S2").state, sound::ChannelState::Playing);
    EXPECT_EQ(panelValue(1).toInt(), 3001);
}

TEST_F(PanelDrive, EmptyStepSoundChangesTheBoardSilently)
{
    loadRoute(5, QStringLiteral("1"));
    forward();
    // No sound file is set in this test, so the channel is not even started, yet the step must be
    // taken.
    EXPECT_EQ(channel("S2").starts, 0u);
    EXPECT_EQ(panelValue(1).toInt(), 2001);
}

TEST_F(PanelDrive, ClearBlanksAndLocksAndReleaseShowsTheSameRow)
{
    loadRoute(6, QStringLiteral("4"));
    click(QStringLiteral("Check1"));
    // A cleared panel holds an empty text. A 0 would not do, as its text is "0".
    for (int k : {1, 35, 70})
        EXPECT_EQ(panelValue(k).toString(), QString()) << k;
    EXPECT_EQ(board.timePanel(0)->Value().toString(), QString());
    EXPECT_EQ(board.timePanel(1)->Value().toString(), QString());
    EXPECT_FALSE(board.clockTimer()->isActive());
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QString()));
    for (const char *locked : {"Frame1_0", "Frame1_1", "Command2_0", "Command2_1", "grpM_Tape", "Frame6"})
        EXPECT_FALSE(ctl<QWidget>(QLatin1String(locked))->isEnabled()) << locked;
    // These stay usable during the clear, above all Check1, which is the way back.
    for (const char *open : {"Option4_0", "Option4_2", "Command4", "Command8", "Check1"})
        EXPECT_TRUE(ctl<QWidget>(QLatin1String(open))->isEnabled()) << open;

    click(QStringLiteral("Check1"));
    // The position survives the clear, so the release can show row 4 again without a new reset.
    EXPECT_EQ(row(), 4);
    EXPECT_EQ(panelValue(70).toInt(), 4070);
    EXPECT_EQ(board.stopNameLine()->strip(), nameStrip(QStringLiteral("停留所4")));
    for (const char *unlocked : {"Frame1_0", "Frame1_1", "Command2_0", "Command2_1", "Frame6"})
        EXPECT_TRUE(ctl<QWidget>(QLatin1String(unlocked))->isEnabled()) << unlocked;
    // Without announcements the tape group stays disabled.
    EXPECT_FALSE(ctl<QWidget>(QStringLiteral("grpM_Tape"))->isEnabled());
}

TEST_F(PanelDrive, LateNightSwitchTakesEffectAtTheNextUpdate)
{
    loadRoute(5, QStringLiteral("1"));
    click(QStringLiteral("Check2"));
    // The switch has changed the setting but not the board, which shows the old fare until the
    // next step.
    EXPECT_EQ(panelValue(1).toInt(), 1001);
    EXPECT_EQ(model.ctrlDataInfo().LateNightFare, settings::CheckOn);
    forward();
    // Row 2 holds 2001 in column 1, and the late-night fare shows it doubled.
    EXPECT_EQ(panelValue(1).toInt(), 4002);
}

TEST_F(PanelDrive, KeysOnBothWindowsStepAndClearAsTheButtonsDo)
{
    board.show();
    panel.show();
    // Disabled buttons: the keys do nothing.
    QTest::keyClick(&panel, Qt::Key_Delete);
    // No route has been loaded yet, so Check1 is still disabled and Delete must not toggle it.
    EXPECT_FALSE(ctl(QStringLiteral("Check1"))->isChecked());
    loadRoute(6, QStringLiteral("2"));
    panel.activateWindow();
    QTest::keyClick(&panel, Qt::Key_Right);
    QTest::keyClick(&panel, Qt::Key_Space);
    // Right and Space each took one step forward, from row 2 to row 4.
    EXPECT_EQ(row(), 4);
    board.activateWindow();
    QTest::keyClick(&board, Qt::Key_Left);
    EXPECT_EQ(row(), 3);
    QTest::keyClick(&board, Qt::Key_Delete);
    EXPECT_TRUE(ctl(QStringLiteral("Check1"))->isChecked());
    // Stepping is locked while the display is cleared.
    QTest::keyClick(&board, Qt::Key_Right);
    EXPECT_EQ(row(), 3);
    // Delete toggles: the first press cleared the display and this one releases it, at the row
    // where it was cleared.
    QTest::keyClick(&board, Qt::Key_Delete);
    EXPECT_FALSE(ctl(QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(panelValue(70).toInt(), 3070);
}

TEST_F(PanelDrive, SpaceGoesToTheFocusedControlAndStepsOnlyWhenNoneTakesIt)
{
    board.show();
    panel.show();
    loadRoute(6, QStringLiteral("2"));
    panel.activateWindow();
    auto *lateNight = ctl<QCheckBox>(QStringLiteral("Check2"));
    // A focused check box takes Space for itself, so the key must toggle it and not move the row
    // as well.
    lateNight->setFocus();
    QTest::keyClick(lateNight, Qt::Key_Space);
    EXPECT_TRUE(lateNight->isChecked());
    EXPECT_EQ(row(), 2);
    QAbstractButton *clear = ctl(QStringLiteral("Check1"));
    clear->setFocus();
    QTest::keyClick(clear, Qt::Key_Space);
    EXPECT_TRUE(clear->isChecked());
    // Two presses clear and release again, which leaves stepping unlocked for the Right key below.
    QTest::keyClick(clear, Qt::Key_Space);
    EXPECT_FALSE(clear->isChecked());
    EXPECT_EQ(row(), 2);
    // The other stepping keys step whatever has the focus.
    QTest::keyClick(clear, Qt::Key_Right);
    EXPECT_EQ(row(), 3);
    board.activateWindow();
    // Here no control has taken the key, so Space steps from row 3 to row 4.
    QTest::keyClick(&board, Qt::Key_Space);
    EXPECT_EQ(row(), 4);
}

} // namespace

namespace {

using namespace console::testing;

// An announcement player that records what the panel asks of it.
class RecordingTape : public console::TapeHooks {
public:
    void InitTape(const console::TapeWidgets &widgets) override
    {
        // Borrowed from the panel, which owns the group. DisplayCleared uses the pointer
        // unchecked, so InitTape has to come first.
        group = &widgets.grpM_Tape;
        group->setTitle(QStringLiteral("音合使用可"));
        group->setEnabled(true);
    }
    bool TapeAvailable() const override { return true; }
    // The hooks own the group: the panel only says that the display was
    // cleared or came back.
    void DisplayCleared(bool cleared) override
    {
        clears.push_back(cleared);
        group->setEnabled(!cleared);
    }
    void LoadTapeData(const QString &folder, int route) override { loads.push_back({folder, route}); }
    void ReleaseTape() override {}

    std::vector<std::pair<QString, int>> loads;
    std::vector<bool> clears;
    QGroupBox *group = nullptr;
};

TEST(PanelTape, LoadedAtEveryResetAndBackAfterTheClear)
{
    QTemporaryDir dir;
    settings::SettingsModel model;
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    sound::SoundPlayer player(nullptr); // no sound device: this test plays no sound
    console::FrmCtl panel(model, view, player);
    RecordingTape tape;
    // Set before Form_Load, and the title checked below shows that InitTape has run by the end of
    // loading.
    panel.setTapeHooks(&tape);
    panel.Form_Load();
    model.setValue(QStringLiteral("FareDataFolder"), dir.path());
    model.setValue(QStringLiteral("TapeDataFolder"), QStringLiteral("/tape"));
    auto *group = panel.findChild<QGroupBox *>(QStringLiteral("grpM_Tape"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("音合使用可"));

    // No route file: the announcements are loaded all the same, first.
    QString shown;
    // Registered before the reset because the message box runs its own event loop: unless this
    // handler presses OK, Command1_Click does not return.
    helperlib::testing::onNextModal<QMessageBox>([&shown](QMessageBox *box) {
        shown = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // Key 10 starts the entry of the route, and the digits 0, 0, 0, 1, 2 must be read as route 12.
    for (int key : {10, 0, 0, 0, 1, 2})
        panel.CommandButton1_Click(key);
    panel.Command1_Click(1);
    ASSERT_EQ(tape.loads.size(), 1u);
    // The folder was set without a closing slash and arrives with one.
    EXPECT_EQ(tape.loads[0], std::make_pair(QStringLiteral("/tape/"), 12));
    EXPECT_FALSE(shown.isEmpty());

    // Three empty rows are enough for route 12 to load. The second reset should bring up no
    // message box, and no handler waits for one.
    ASSERT_TRUE(fare::writeRouteFile(dir.filePath(QStringLiteral("12.hy3")), std::vector<fare::FareRow>(3), nullptr));
    // A folder typed with a closing "\" is the same folder.
    model.setValue(QStringLiteral("TapeDataFolder"), QStringLiteral("/tape\\"));
    panel.Command1_Click(1);
    ASSERT_EQ(tape.loads.size(), 2u);
    // The closing backslash is replaced by the slash, not followed by one.
    EXPECT_EQ(tape.loads[1].first, QStringLiteral("/tape/"));
    auto *clear = panel.findChild<QAbstractButton *>(QStringLiteral("Check1"));
    clear->click();
    EXPECT_FALSE(group->isEnabled());
    clear->click();
    EXPECT_TRUE(group->isEnabled());
    // One call for each click and none from the two resets before them.
    EXPECT_EQ(tape.clears, (std::vector<bool>{true, false}));
}

} // namespace
