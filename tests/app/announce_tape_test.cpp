// The announcement tape on the real operation panel: the tape group's state
// has one owner, whatever order resets and the display-clear switch come in.
#include "../announce/fake_voice_engine.h"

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
