#pragma once
// The user's choice of voice, kept in a small file of its own in the user's
// configuration folder (voice.ini), apart from the board's settings file:
// which engine, language and voice speak, and how fast, how high and how
// loud. Read at start, written when the adjustment dialog is confirmed.

#include <QString>

#include <optional>

namespace announce {

struct VoiceChoice {
    QString engine;    // empty: the first engine that starts
    QString locale;    // a locale name such as "ja_JP"; empty: Japanese where installed
    QString voice;     // a voice name of that locale; empty: the locale's default
    double rate = 0.0;   // -1 slowest .. 1 fastest
    double pitch = 0.0;  // -1 lowest .. 1 highest
    double volume = 0.8; // 0 silent .. 1 loudest
    bool operator==(const VoiceChoice &) const = default;
};

// <configuration folder>/mirune/voice.ini for the executable "mirune".
QString voiceSettingsPath();

// The choice stored at path; the defaults for a missing file, and each value
// outside its range replaced by its default.
VoiceChoice readVoiceChoice(const QString &path);

// Replaces the file at path as a whole; false when it cannot be written.
bool writeVoiceChoice(const QString &path, const VoiceChoice &choice);

} // namespace announce
