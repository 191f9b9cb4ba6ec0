/*
 * Synthesises the demo sounds in memory and returns them with their file names. The wave sounds
 * are built as buffers of doubles at one shared sample rate, with no care for loudness, and toWave
 * scales each to the same peak before encoding. The jingle is a list of notes handed to the MIDI
 * encoder. Nothing depends on time or a random source.
 */
#include "demo_sounds.h"

#include "midi_writer.h"
#include "wave_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace soundgen {

namespace {

// Samples per second. Partials must stay below half of this, 11025 Hz; the highest key used, 91,
// has its top partial near 6585 Hz.
constexpr int kRate = 22050;

using Buffer = std::vector<double>;

double noteFrequency(int midiKey)
{
    // Key 69 is 440 Hz and twelve keys double it: key 81 gives 880 Hz, key 57 gives 220 Hz.
    return 440.0 * std::pow(2.0, (midiKey - 69) / 12.0);
}

// A struck bar: a few partials, the upper ones slightly inharmonic and
// fading faster, with a 4 ms attack so the start does not click.
void addBell(Buffer &buffer, double at, int key, double seconds, double level)
{
    static constexpr struct { double ratio, gain, decay; } partials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.35, 1.8}, {3.01, 0.15, 2.6}, {4.2, 0.06, 3.5}};
    const double base = noteFrequency(key);
    const auto first = static_cast<std::size_t>(at * kRate);
    const auto count = static_cast<std::size_t>(seconds * kRate);
    // Only ever grows the buffer, so the tail of an earlier bell survives and the new one is added
    // onto it.
    buffer.resize(std::max(buffer.size(), first + count), 0.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double sample = 0.0;
        // Decay is relative to the bell's length: at its end the first partial is down to exp(-4),
        // about 2 percent, and the others lower still, so the cut-off is barely heard.
        for (const auto &p : partials)
            sample += p.gain * std::exp(-t * p.decay * 4.0 / seconds) * std::sin(2 * std::numbers::pi * base * p.ratio * t);
        buffer[first + i] += level * attack * sample;
    }
}

// A short, bright tick with a little deterministic noise, like a membrane key.
Buffer keyClick()
{
    Buffer buffer(static_cast<std::size_t>(0.025 * kRate));
    std::uint32_t noise = 12345;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        const double t = double(i) / kRate;
        // A linear congruential step that relies on unsigned wrap-around; the fixed seed gives the
        // same click on every run.
        noise = noise * 1664525u + 1013904223u;
        // The upper 24 bits become a value from -1 up to just below 1.
        const double hiss = (double(noise >> 8) / double(1u << 24)) * 2.0 - 1.0;
        buffer[i] = std::exp(-t / 0.003) * (0.8 * std::sin(2 * std::numbers::pi * 3200 * t) + 0.3 * hiss);
    }
    return buffer;
}

// Bells overlap when ring exceeds spacing. Two keys at 0.42 s spacing and 1.3 s ring give about
// 1.72 s of sound.
Buffer chime(std::initializer_list<int> keys, double spacing, double ring)
{
    Buffer buffer;
    double at = 0.0;
    for (const int key : keys) {
        addBell(buffer, at, key, ring, 1.0);
        at += spacing;
    }
    return buffer;
}

QByteArray toWave(const Buffer &buffer)
{
    // The tiny floor keeps a silent or empty buffer from dividing by zero.
    double peak = 1e-9;
    for (const double s : buffer)
        peak = std::max(peak, std::fabs(s));
    std::vector<std::int16_t> samples(buffer.size());
    std::transform(buffer.begin(), buffer.end(), samples.begin(),
                   [peak](double s) { return static_cast<std::int16_t>(std::lround(s / peak * 0.7 * 32767)); });
    return encodeWave(samples, kRate, 1);
}

// Four bars at 132 beats a minute: a vibraphone tune over a walking bass.
MidiSong jingle()
{
    MidiSong song;
    // 60,000,000 microseconds divided by 132 beats.
    song.microsPerQuarter = 454545;
    song.programs = {{0, 11}, {1, 32}};
    const std::uint32_t q = song.ticksPerQuarter;
    const int melody[][2] = {{72, 1}, {76, 1}, {79, 2}, {77, 1}, {76, 1}, {74, 2},
                             {72, 1}, {74, 1}, {76, 1}, {79, 1}, {84, 4}};
    std::uint32_t at = 0;
    for (const auto &[key, beats] : melody) {
        // Each note stops an eighth of a beat early to separate it from the next: with 480 ticks a
        // quarter, one beat sounds for 420.
        song.notes.push_back({at, q * std::uint32_t(beats) - q / 8, 0, std::uint8_t(key), 100});
        at += q * std::uint32_t(beats);
    }
    const int bass[] = {48, 52, 55, 52, 53, 50, 55, 47, 48, 43, 47, 43};
    for (std::uint32_t i = 0; i < std::size(bass); ++i)
        song.notes.push_back({i * q, q - q / 4, 1, std::uint8_t(bass[i]), 80});
    // The last bass note fills the fourth bar, ticks 5760 to 7680, under the melody's closing
    // four-beat note.
    song.notes.push_back({12 * q, 4 * q, 1, 36, 80});
    return song;
}

} // namespace

std::vector<DemoSound> demoSounds()
{
    return {
        {QStringLiteral("route_set.wav"), toWave(chime({84, 88, 91}, 0.11, 0.9))},
        {QStringLiteral("key_click.wav"), toWave(keyClick())},
        // The two-tone "pin-pon" of a stop chime: a high tone, then a lower one.
        {QStringLiteral("step_chime.wav"), toWave(chime({88, 84}, 0.42, 1.3))},
        {QStringLiteral("pre_announce.wav"), toWave(chime({77, 81, 84, 89}, 0.28, 1.4))},
        {QStringLiteral("jingle.mid"), encodeMidi(jingle())},
    };
}

} // namespace soundgen
