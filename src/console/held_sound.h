#pragma once
// A sound that the operation panel waits for (a synchronous step sound, the
// sound before an announcement): the board holds until it has ended, while
// the windows go on painting and input waits.

#include "timing/clock.h"

#include <QString>

namespace sound {
class SoundPlayer;
}

namespace console {

// Plays file on channel of player. With sync, returns once the sound has
// ended, or once its device has taken no sound for two seconds of clock.
void playSoundHoldingInput(sound::SoundPlayer &player, const QString &file, const QString &channel, bool sync,
                           timing::Clock &clock = timing::realClock());

} // namespace console
