#pragma once
// A sound that the operation panel waits for (a synchronous step sound, the
// sound before an announcement): the board holds until it has ended, while
// the windows go on painting and input waits.

#include "timing/clock.h"

#include <QString>

class QWidget;

namespace sound {
class SoundPlayer;
}

namespace console {

// Plays file on channel of player. With sync, returns once the sound has
// ended, once its device has taken no sound for two seconds of clock, or at
// the player's hold limit (the sound's length, at most ten minutes). Escape,
// or a press of stopButton when given (the tape's ■), ends the wait and the
// sound at once; the press then does its own work.
void playSoundHoldingInput(sound::SoundPlayer &player, const QString &file, const QString &channel, bool sync,
                           timing::Clock &clock = timing::realClock(), const QWidget *stopButton = nullptr);

} // namespace console
