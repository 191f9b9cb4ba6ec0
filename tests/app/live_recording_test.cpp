// The live recording's wiring on the real windows: Ctrl+R on either window
// starts and stops it, the panel's title says so while it runs, and the
// files are named by the time they were started.
#include "app/board_view_adapter.h"
#include "app/live_recording.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LiveRecordingNames, TakeTheStartTimeAndNeverAnExistingName)
{
    QTemporaryDir dir;
    const QDateTime at(QDate(2026, 12, 20), QTime(9, 5, 7));
    const QString first = app::LiveRecording::newFileName(dir.path(), at);
    EXPECT_EQ(QFileInfo(first).fileName(), QStringLiteral("mirune_2026-12-20_09-05-07.mp4"));
    for (const QString &taken : {first, dir.filePath(QStringLiteral("mirune_2026-12-20_09-05-07_2.mp4"))}) {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(QFileInfo(app::LiveRecording::newFileName(dir.path(), at)).fileName(),
              QStringLiteral("mirune_2026-12-20_09-05-07_3.mp4"));
}

TEST(LiveRecordingWindows, CtrlROnEitherWindowTogglesAndTheTitleCounts)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    settings::SettingsModel model;
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    console::FrmCtl panel(model, view, player);
    panel.setWindowTitle(QStringLiteral("集中操作盤"));
    app::LiveRecording recording(board, panel, player);
    board.show();
    panel.show();

    // A shortcut belongs to the active window.
    const auto ctrlR = [](QWidget &window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_R, Qt::ControlModifier);
    };
    ctrlR(board);
    ASSERT_TRUE(recording.isRecording());
    // The title is brought up to date twice a second.
    QTest::qWait(1700);
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("集中操作盤 ● 録画中 00:01"));
    ctrlR(panel);
    EXPECT_FALSE(recording.isRecording());
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("集中操作盤"));

    const QStringList files = QDir(app::LiveRecording::folder()).entryList({QStringLiteral("mirune_*.mp4")});
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(app::LiveRecording::folder().startsWith(home.path()));
    auto *box = panel.findChild<QMessageBox *>(QStringLiteral("recordingEndedBox"));
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().contains(files.front()));
    EXPECT_FALSE(box->isModal());
}

} // namespace
