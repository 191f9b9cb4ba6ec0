/*
 * Tells a sound's type from the end of its path.
 */
#include "sound_file.h"

namespace sound {

SoundType soundTypeOf(const QString &path)
{
    // Trimming comes after the cut, so "a.wav" followed by a space leaves "AV" and plays nothing.
    const QString tail = path.right(3).trimmed().toUpper();
    if (tail == u"WAV")
        return SoundType::Wave;
    if (tail == u"MID")
        return SoundType::Midi;
    return SoundType::None;
}

} // namespace sound
