#pragma once
// The rules that decide, from a path alone, whether a sound plays and how.
#include <QString>

namespace sound {

enum class SoundType { None, Wave, Midi };

// The last three characters of the path, trimmed and upper-cased: "WAV" is
// wave audio, "MID" is MIDI, anything else plays nothing.
SoundType soundTypeOf(const QString &path);

} // namespace sound
