/*
 * Turns a song into a format 0 MIDI file. Notes with absolute start and length become separate on
 * and off events, which are sorted by tick and then written as differences between neighbours. The
 * track is built first because its header needs the finished length.
 */
#include "midi_writer.h"

#include <QtEndian>
#include <algorithm>

namespace soundgen {

namespace {

struct Event {
    std::uint32_t tick;
    QByteArray bytes;
};

// Seven bits a byte, highest group first, with the top bit set on all but the last: 480 becomes
// 0x83 0x60. Five groups hold any 32-bit value, and zero still yields one byte.
void putVarLength(QByteArray &out, std::uint32_t value)
{
    char groups[5];
    int count = 0;
    do {
        groups[count++] = static_cast<char>(value & 0x7f);
        value >>= 7;
    } while (value != 0);
    while (count > 1)
        out.append(static_cast<char>(groups[--count] | 0x80));
    out.append(groups[0]);
}

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(static_cast<char>(value));
    return out;
}

std::vector<Event> eventsOf(const MidiSong &song)
{
    const std::uint32_t tempo = song.microsPerQuarter;
    std::vector<Event> events{{0, bytes({0xff, 0x51, 0x03, int(tempo >> 16) & 0xff, int(tempo >> 8) & 0xff, int(tempo) & 0xff})}};
    for (const MidiProgram &p : song.programs)
        events.push_back({0, bytes({0xc0 | p.channel, p.program})});
    // Note-offs sort before note-ons at the same tick so a repeated key sounds again.
    for (const MidiNote &n : song.notes) {
        // Channels must be 0 to 15 and keys and velocities below 128, as they go into the message
        // bytes unmasked.
        events.push_back({n.start + n.length, bytes({0x80 | n.channel, n.key, 0})});
        events.push_back({n.start, bytes({0x90 | n.channel, n.key, n.velocity})});
    }
    const auto rank = [](const Event &e) {
        // The mask drops the channel, and also the sign bits where char is signed.
        const int kind = e.bytes[0] & 0xf0;
        return kind == 0x90 ? 2 : kind == 0x80 ? 1 : 0;
    };
    // Tempo and program changes rank first at a tick; stability keeps events of equal rank in the
    // order they were added.
    std::stable_sort(events.begin(), events.end(), [&](const Event &a, const Event &b) {
        return a.tick != b.tick ? a.tick < b.tick : rank(a) < rank(b);
    });
    return events;
}

void put32(QByteArray &out, std::uint32_t value)
{
    char raw[4];
    qToBigEndian(value, raw);
    out.append(raw, 4);
}

} // namespace

QByteArray encodeMidi(const MidiSong &song)
{
    QByteArray track;
    std::uint32_t tick = 0;
    for (const Event &event : eventsOf(song)) {
        // Needs the sorted order: a smaller tick after a larger one would wrap to a huge delay.
        putVarLength(track, event.tick - tick);
        track.append(event.bytes);
        tick = event.tick;
    }
    // End-of-track event, with zero delay.
    track.append(bytes({0x00, 0xff, 0x2f, 0x00}));

    QByteArray out("MThd");
    put32(out, 6);
    // Format 0, one track, then the ticks per quarter: 480 is written as 1, 224.
    out.append(bytes({0, 0, 0, 1, song.ticksPerQuarter >> 8, song.ticksPerQuarter & 0xff}));
    out.append("MTrk");
    put32(out, static_cast<std::uint32_t>(track.size()));
    out.append(track);
    return out;
}

} // namespace soundgen
