// The length of a MIDI song from its tracks and tempo map, and what is no
// Standard MIDI File at all.
#include "sound/midi_length.h"

#include "midi_writer.h"

#include <gtest/gtest.h>

using namespace sound;

namespace {

QByteArray song(std::uint32_t start, std::uint32_t length, std::uint32_t microsPerQuarter = 500000)
{
    soundgen::MidiSong s;
    s.microsPerQuarter = microsPerQuarter;
    s.notes.push_back({start, length, 0, 69, 100});
    return soundgen::encodeMidi(s);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// A one-track file around the given track bytes.
QByteArray withTrack(const QByteArray &track, int division = 480)
{
    QByteArray out = bytes({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, division >> 8, division & 0xff});
    out += bytes({'M', 'T', 'r', 'k', 0, 0, int(track.size() >> 8) & 0xff, int(track.size()) & 0xff});
    return out + track;
}

} // namespace

TEST(MidiLength, FollowsTheTempoMap)
{
    const struct { const char *name; QByteArray file; double seconds; } cases[] = {
        {"a quarter at 120 a minute", song(0, 480), 0.5},
        {"a quarter at 60 a minute", song(0, 480, 1000000), 1.0},
        {"after a rest of two quarters", song(960, 480), 1.5},
        {"a first event waiting 0x0FFFFFFF ticks", song(0x0FFFFFFF, 480), (0x0FFFFFFF + 480) / 480.0 * 0.5},
        // Half a second at 120, then the tempo halves: 480 ticks more take a second.
        {"a tempo change", withTrack(bytes({0x00, 0x90, 69, 100, 0x83, 0x60, 0xff, 0x51, 3, 0x0f, 0x42, 0x40,
                                            0x83, 0x60, 0x80, 69, 0, 0x00, 0xff, 0x2f, 0})),
         1.5},
        // Running status: the second note-on has no status byte of its own.
        {"running status", withTrack(bytes({0x00, 0x90, 60, 100, 0x83, 0x60, 62, 100, 0x00, 0xff, 0x2f, 0})), 0.5},
        // 25 frames a second of 40 ticks: 1000 ticks a second.
        {"SMPTE time", withTrack(bytes({0x87, 0x68, 0x90, 60, 100, 0x00, 0xff, 0x2f, 0}), 0xE728), 1.0},
    };
    for (const auto &c : cases) {
        const std::optional<double> seconds = midiSeconds(c.file);
        ASSERT_TRUE(seconds) << c.name;
        EXPECT_NEAR(*seconds, c.seconds, 1e-6) << c.name;
    }
}

TEST(MidiLength, RefusesWhatIsNoWholeMidiFile)
{
    const QByteArray good = song(0, 480);
    const struct { const char *name; QByteArray file; } cases[] = {
        {"empty", QByteArray()},
        {"no header", QByteArray("RIFF....")},
        {"header only", good.left(14)},
        {"a track longer than the file", good.left(good.size() - 3)},
        {"a number of five bytes", withTrack(bytes({0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100}))},
        {"a data byte before any status", withTrack(bytes({0x00, 60, 100}))},
        {"an event cut off at the track's end", withTrack(bytes({0x00, 0x90, 60}))},
        {"a meta event longer than its track", withTrack(bytes({0x00, 0xff, 0x01, 0x7f, 'a'}))},
    };
    for (const auto &c : cases)
        EXPECT_FALSE(midiSeconds(c.file)) << c.name;
}
