#pragma once
// The rules that decide, from a path alone, whether a sound plays and how.
#include <QString>

namespace sound {

// Samples is sound handed over in memory (the voice), never a file's type.
enum class SoundType { None, Wave, Midi, Samples };

// The last three characters of the path, trimmed and upper-cased: "WAV" is
// wave audio, "MID" is MIDI, anything else plays nothing.
SoundType soundTypeOf(const QString &path);

} // namespace sound
