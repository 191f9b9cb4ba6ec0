#include "app/announce_tape.h"

#include "console/frm_ctl.h"
#include "console/held_sound.h"

#include <QPushButton>

namespace app {

AnnounceTape::AnnounceTape(const settings::SettingsModel &model, sound::SoundPlayer &player)
    // No engine at InitTape itself: it arrives from the starter.
    : tape_({},
            [this, &player](const QString &file, const QString &channel, bool sync) {
                console::playSoundHoldingInput(player, file, channel, sync, stopButton_);
            },
            model),
      group_(tape_)
{
}

void AnnounceTape::attachTo(console::FrmCtl &panel)
{
    panel.setTapeHooks(this);
    stopButton_ = panel.tapeStopButton();
    QObject::connect(&group_, &announce::TapeGroup::stepForwardRequested, &panel,
                     [&panel] { panel.Command2_Click(1); });
    QObject::connect(&group_, &announce::TapeGroup::stepBackRequested, &panel,
                     [&panel] { panel.Command2_Click(0); });
}

void AnnounceTape::InitTape(QGroupBox &grpM_Tape)
{
    group_.attach(grpM_Tape);
    tape_.InitTape();
    starter_.start([this](std::unique_ptr<announce::VoiceEngine> engine) {
        if (!released_)
            tape_.attachEngine(std::move(engine));
    });
}

void AnnounceTape::LoadTapeData(const QString &folder, int route)
{
    tape_.LoadTapeData(folder, route);
}

void AnnounceTape::ReleaseTape()
{
    released_ = true;
    tape_.ReleaseTape();
}

} // namespace app
