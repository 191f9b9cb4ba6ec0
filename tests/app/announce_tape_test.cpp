// The announcement tape on the real operation panel: the tape group's state
// has one owner, whatever order resets and the display-clear switch come in.
#include "../announce/fake_voice_engine.h"
#include "../announce/open_jtalk_fixture.h"

#include "app/announce_tape.h"
#include "app/board_view_adapter.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "fare/route_file.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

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

} // namespace
