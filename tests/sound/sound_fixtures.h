#pragma once
// Tiny wave and MIDI files written by the tests themselves.
#include "midi_writer.h"
#include "wave_writer.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <vector>

namespace soundtest {

inline constexpr int kRate = 48000; // the rate the devices are opened at, so no resampling

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write fixture %s", qPrintable(path));
}

// A stereo 16-bit wave at 48 kHz whose every sample is `value`.
inline void writeConstantWave(const QString &path, std::int16_t value, std::size_t frames)
{
    writeBytes(path, soundgen::encodeWave(std::vector<std::int16_t>(frames * 2, value), kRate, 2));
}

// Frame i holds the value i on both channels, so a read shows where it started.
inline void writeRampWave(const QString &path, std::size_t frames)
{
    std::vector<std::int16_t> samples;
    for (std::size_t i = 0; i < frames; ++i)
        samples.insert(samples.end(), 2, static_cast<std::int16_t>(i));
    writeBytes(path, soundgen::encodeWave(samples, kRate, 2));
}

// One piano note of a quarter at 120 beats a minute: half a second.
inline void writeShortMidi(const QString &path)
{
    soundgen::MidiSong song;
    song.notes.push_back({0, song.ticksPerQuarter, 0, 69, 110});
    writeBytes(path, soundgen::encodeMidi(song));
}

inline bool soundFontInstalled()
{
    return QFile::exists(QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"));
}

} // namespace soundtest
