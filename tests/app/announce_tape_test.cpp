// The announcement tape on the real operation panel: the tape group's state
// has one owner, whatever order resets and the display-clear switch come in.
#include "../announce/fake_voice_engine.h"
#include "../announce/open_jtalk_fixture.h"
#include "../announce/warning_capture.h"

#include "app/announce_tape.h"
#include "app/board_view_adapter.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "fare/route_file.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include "announce/qt_voice_engine.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

#include <atomic>

namespace {

TEST(AnnounceTapeOnThePanel, AFailedLoadAfterTheDisplayClearDisablesTheGroupAgain)
{
    QTemporaryDir dir;
    settings::SettingsModel model;
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    sound::SoundPlayer player{nullptr};
    console::FrmCtl panel(model, view, player);
    app::AnnounceTape tape(model, player, {});
    tape.attachTo(panel);
    panel.Form_Load();
    announcetest::VoiceLog log;
    tape.tape().attachEngine(announcetest::fakeFactory(log)());
    auto *group = panel.findChild<QGroupBox *>(QStringLiteral("grpM_Tape"));
    auto *clear = panel.findChild<QAbstractButton *>(QStringLiteral("Check1"));
    ASSERT_TRUE(group && clear);
    ASSERT_TRUE(group->isEnabled());

    // Route 12 has fares but no announcement file.
    ASSERT_TRUE(fare::writeRouteFile(dir.filePath(QStringLiteral("12.hy3")), std::vector<fare::FareRow>(3), nullptr));
    model.setValue(QStringLiteral("FareDataFolder"), dir.path());
    model.setValue(QStringLiteral("TapeDataFolder"), dir.path());
    const auto reset = [&] {
        for (int key : {10, 0, 0, 0, 1, 2})
            panel.CommandButton1_Click(key);
        panel.Command1_Click(1);
    };
    reset();
    EXPECT_FALSE(group->isEnabled());

    // Back from the clear, the group is enabled because the tape is available.
    clear->click();
    clear->click();
    EXPECT_TRUE(group->isEnabled());

    reset();
    EXPECT_FALSE(group->isEnabled());
}

} // namespace

namespace {

// The panel with the tape attached, the voice looked for in voiceFolders and
// the user's choice in voiceSettings.
struct PanelWithTape {
    PanelWithTape(const QStringList &voiceFolders, const QString &voiceSettings)
        : tape(model, player, voiceFolders, timing::realClock(), voiceSettings)
    {
        tape.attachTo(panel);
        panel.Form_Load();
        group = panel.findChild<QGroupBox *>(QStringLiteral("grpM_Tape"));
    }
    settings::SettingsModel model;
    board::FareBoard board;
    app::BoardViewAdapter view{board};
    sound::SoundPlayer player{nullptr};
    console::FrmCtl panel{model, view, player};
    app::AnnounceTape tape;
    QGroupBox *group = nullptr;
};

TEST(AnnounceTapeOnThePanel, TheOpenJTalkVoiceIsReadyAtOnceUnlessAnotherEngineWasChosen)
{
    REQUIRE_OPEN_JTALK(setup);
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("voice.ini"));
    {
        PanelWithTape first({announcetest::builtVoicesFolder()}, settings);
        // Right after the panel's load, before any event is handled.
        EXPECT_EQ(first.group->title(), QStringLiteral("音合使用可"));
        EXPECT_TRUE(first.tape.TapeAvailable());
    }
    {
        // No voice where the program looks: Qt's engine is tried, and with
        // no speech service in the tests nothing speaks.
        PanelWithTape without({dir.filePath(QStringLiteral("none"))}, settings);
        EXPECT_EQ(without.group->title(), QStringLiteral("音合使用不可"));
    }
    announce::VoiceChoice chosen;
    chosen.engine = QStringLiteral("speechd");
    ASSERT_TRUE(announce::writeVoiceChoice(settings, chosen));
    {
        // speech-dispatcher chosen and not answering: the Open JTalk voice
        // speaks instead, once the other has failed.
        PanelWithTape other({announcetest::builtVoicesFolder()}, settings);
        EXPECT_EQ(other.group->title(), QStringLiteral("音合使用不可"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return other.tape.TapeAvailable(); }, 20000));
        EXPECT_EQ(other.group->title(), QStringLiteral("音合使用可"));
    }
}

// The voice folders are looked through when the tape is set up on the panel,
// not when it is made: a voice that arrives between the two is found.
TEST(AnnounceTapeOnThePanel, TheVoiceIsLookedForWhenThePanelSetsUpTheTape)
{
    REQUIRE_OPEN_JTALK(setup);
    QTemporaryDir dir;
    const QString voices = dir.filePath(QStringLiteral("voices"));
    settings::SettingsModel model;
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    sound::SoundPlayer player{nullptr};
    console::FrmCtl panel(model, view, player);
    app::AnnounceTape tape(model, player, {voices}, timing::realClock(), dir.filePath(QStringLiteral("voice.ini")));
    tape.attachTo(panel);

    ASSERT_TRUE(QDir().mkpath(voices));
    ASSERT_TRUE(QFile::copy(setup->voices.front().path, voices + QStringLiteral("/mei_normal.htsvoice")));
    panel.Form_Load();
    auto *group = panel.findChild<QGroupBox *>(QStringLiteral("grpM_Tape"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(tape.TapeAvailable());
}

} // namespace

namespace {

// The English voice is asked for when a route with English announcements
// is first loaded, and only then; where there is none, that is said once
// and the Japanese tape runs on.
TEST(AnnounceTapeOnThePanel, TheEnglishVoiceStartsWithTheFirstRouteThatHasEnglish)
{
    QTemporaryDir dir;
    settings::SettingsModel model;
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    sound::SoundPlayer player{nullptr};
    console::FrmCtl panel(model, view, player);
    std::atomic<int> asked = 0;
    app::AnnounceTape tape(model, player, {}, timing::realClock(), dir.filePath(QStringLiteral("voice.ini")),
                           [&asked] {
                               ++asked;
                               return std::unique_ptr<announce::QtVoiceEngine>();
                           });
    tape.attachTo(panel);
    panel.Form_Load();
    announcetest::VoiceLog log;
    tape.tape().attachEngine(announcetest::fakeFactory(log)());

    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    for (const char *route : {"1", "2", "3"}) {
        ASSERT_TRUE(fare::writeRouteFile(dir.filePath(QStringLiteral("%1.hy3").arg(route)),
                                         std::vector<fare::FareRow>(3), nullptr));
        write(QStringLiteral("%1tp.csv").arg(route), "a,0,0\r\n");
    }
    write(QStringLiteral("2tp_en.csv"), "A,0,0\r\n");
    write(QStringLiteral("3TP_EN.CSV"), "B,0,0\r\n");
    model.setValue(QStringLiteral("FareDataFolder"), dir.path());
    model.setValue(QStringLiteral("TapeDataFolder"), dir.path());
    const auto reset = [&](int route) {
        for (int key : {10, route})
            panel.CommandButton1_Click(key);
        panel.Command1_Click(1);
    };

    announcetest::WarningCapture capture;
    reset(1);
    QTest::qWait(100);
    EXPECT_EQ(asked, 0);
    reset(2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !capture.warnings.isEmpty(); }, 5000));
    reset(3);
    QTest::qWait(100);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(capture.warnings.size(), 1);
    EXPECT_TRUE(capture.warnings.front().contains(QStringLiteral("英語の声")));

    // The Japanese speaks on without it.
    tape.tape().TapeNext();
    EXPECT_THAT(log.spoken(), ::testing::ElementsAre("a"));
}

} // namespace
