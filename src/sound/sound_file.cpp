#include "sound_file.h"

#include <QFileInfo>

namespace sound {

SoundType soundTypeOf(const QString &path)
{
    const QString tail = path.right(3).trimmed().toUpper();
    if (tail == u"WAV")
        return SoundType::Wave;
    if (tail == u"MID")
        return SoundType::Midi;
    return SoundType::None;
}

bool soundFileExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.isFile();
}

} // namespace sound
