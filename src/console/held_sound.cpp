#include "console/held_sound.h"

#include "console/input_pause.h"
#include "sound/sound_player.h"


namespace console {

namespace {

// A device that has taken no sound for this long is lost; the caller goes on.
constexpr timing::Time kStall{2000};

} // namespace

void playSoundHoldingInput(sound::SoundPlayer &player, const QString &file, const QString &channel, bool sync,
                           timing::Clock &clock)
{
    const std::uint64_t startsBefore = player.channelStatus(channel).starts;
    player.PlaySnd(file, channel, false, 0);
    const sound::ChannelStatus started = player.channelStatus(channel);
    if (!sync || started.starts == startsBefore)
        return;
    std::uint64_t frames = started.framesPlayed;
    timing::Time lastProgress = clock.now();
    waitWithoutInput([&] {
        const sound::ChannelStatus now = player.channelStatus(channel);
        if (now.state != sound::ChannelState::Playing || now.starts != started.starts)
            return true;
        if (now.framesPlayed != frames) {
            frames = now.framesPlayed;
            lastProgress = clock.now();
        }
        return clock.now() - lastProgress > kStall;
    }, std::chrono::milliseconds(5), clock);
}

} // namespace console
