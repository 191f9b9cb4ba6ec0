/*
 * Keeps a VoiceChoice as six keys in an INI file and reads it back. Reading starts from
 * VoiceChoice's own defaults and takes a number only inside its range, while the three strings
 * come back as stored. Writing replaces the whole content and reports whether that worked.
 */
#include "announce/voice_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace announce {

namespace {

// A missing key, text that is no number and a value outside low..high all end at fallback; nothing
// is clamped. A stored volume of 1.5 gives 0.8, not 1.0.
double inRange(const QSettings &file, const char *key, double low, double high, double fallback)
{
    bool ok = false;
    const double value = file.value(QLatin1String(key)).toDouble(&ok);
    return ok && value >= low && value <= high ? value : fallback;
}

} // namespace

QString voiceSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/voice.ini");
}

VoiceChoice readVoiceChoice(const QString &path)
{
    const VoiceChoice defaults;
    if (!QFileInfo(path).isFile())
        return defaults;
    const QSettings file(path, QSettings::IniFormat);
    VoiceChoice choice;
    choice.engine = file.value(QStringLiteral("voice/engine")).toString();
    choice.locale = file.value(QStringLiteral("voice/locale")).toString();
    choice.voice = file.value(QStringLiteral("voice/voice")).toString();
    choice.rate = inRange(file, "voice/rate", -1.0, 1.0, defaults.rate);
    choice.pitch = inRange(file, "voice/pitch", -1.0, 1.0, defaults.pitch);
    choice.volume = inRange(file, "voice/volume", 0.0, 1.0, defaults.volume);
    return choice;
}

bool writeVoiceChoice(const QString &path, const VoiceChoice &choice)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSettings writes through a temporary file and renames it.
    QSettings file(path, QSettings::IniFormat);
    // Drops whatever other keys the file held, so only the six below remain.
    file.clear();
    file.setValue(QStringLiteral("voice/engine"), choice.engine);
    file.setValue(QStringLiteral("voice/locale"), choice.locale);
    file.setValue(QStringLiteral("voice/voice"), choice.voice);
    file.setValue(QStringLiteral("voice/rate"), choice.rate);
    file.setValue(QStringLiteral("voice/pitch"), choice.pitch);
    file.setValue(QStringLiteral("voice/volume"), choice.volume);
    // Forces the write now; without it status() could not yet tell of a failed one.
    file.sync();
    return file.status() == QSettings::NoError;
}

} // namespace announce
