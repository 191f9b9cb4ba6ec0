#include "app/announce_tape.h"

#include "console/frm_ctl.h"
#include "console/input_pause.h"
#include "sound/sound_player.h"

#include <QElapsedTimer>

namespace app {

namespace {

// A sound whose frames stop moving for this long has lost its device.
constexpr qint64 kStallMs = 2000;

} // namespace

void playTapeSound(const QString &file, const QString &channel, bool sync)
{
    sound::SoundPlayer &player = sound::soundPlayer();
    const std::uint64_t startsBefore = player.channelStatus(channel).starts;
    player.PlaySnd(file, channel, false, 0);
    const sound::ChannelStatus started = player.channelStatus(channel);
    if (!sync || started.starts == startsBefore)
        return;
    std::uint64_t frames = started.framesPlayed;
    QElapsedTimer sinceProgress;
    sinceProgress.start();
    console::waitWithoutInput([&] {
        const sound::ChannelStatus now = player.channelStatus(channel);
        if (now.state != sound::ChannelState::Playing || now.starts != started.starts)
            return true;
        if (now.framesPlayed != frames) {
            frames = now.framesPlayed;
            sinceProgress.restart();
        }
        return sinceProgress.elapsed() > kStallMs;
    });
}

AnnounceTape::AnnounceTape(const settings::SettingsModel &model)
    // No engine at InitTape itself: it arrives from the starter.
    : tape_({}, playTapeSound, model), group_(tape_)
{
}

void AnnounceTape::attachTo(console::FrmCtl &panel)
{
    panel.setTapeHooks(this);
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
