#pragma once
// How long a Standard MIDI File plays, read from its tracks and tempo map,
// so that a song of days (a first event waiting 0x0FFFFFFF ticks) is known
// as such before it is played.
#include <QByteArray>
#include <optional>

namespace sound {

// Seconds from the start to the last event of the longest track. No value
// when the file is not a Standard MIDI File whose every chunk and event lies
// inside it.
std::optional<double> midiSeconds(const QByteArray &smf);

} // namespace sound
