/*
 * Works out a song's playing time without rendering it. The header gives the track count and the
 * time division, then each track's events are walked to add up delta times and collect tempo
 * changes. The latest end tick and the merged tempos become seconds, or the ticks are divided by a
 * fixed rate for SMPTE timing. A failed read sticks to its reader, so several fields can be read
 * before one check of ok().
 */
#include "midi_length.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace sound {

namespace {

constexpr std::uint32_t kDefaultTempo = 500000; // microseconds a quarter: 120 beats a minute

// Reads bounded big-endian fields and MIDI variable-length numbers; every
// read checks the end first and fails the reader for good.
class Reader {
public:
    Reader(const QByteArray &bytes, qsizetype begin, qsizetype end) : bytes_(bytes), at_(begin), end_(end) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return at_ >= end_; }
    qsizetype position() const { return at_; }

    std::uint32_t byte()
    {
        // Past the end this gives 0 and leaves the position alone, so loops over bytes need no
        // check of their own.
        if (!ok_ || at_ >= end_) {
            ok_ = false;
            return 0;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::uint32_t bigEndian(int count)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i)
            value = value << 8 | byte();
        return value;
    }
    // At most four bytes, as the format allows.
    std::uint32_t varLength()
    {
        // Each byte adds seven bits, and a set high bit means another follows: 0x81 0x48 gives 1 *
        // 128 + 72 = 200. A fourth byte with the high bit set fails the reader.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t b = byte();
            value = value << 7 | (b & 0x7f);
            if (!(b & 0x80))
                return value;
        }
        ok_ = false;
        return 0;
    }
    void skip(std::uint32_t count)
    {
        // Comparing with the bytes left, before at_ moves, keeps a huge count from carrying the
        // position past the end.
        if (!ok_ || count > static_cast<std::uint64_t>(end_ - at_)) {
            ok_ = false;
            return;
        }
        at_ += count;
    }

private:
    // A reference, so the bytes must outlive the reader.
    const QByteArray &bytes_;
    qsizetype at_;
    qsizetype end_;
    bool ok_ = true;
};

struct Track {
    std::uint64_t endTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos; // tick -> microseconds a quarter
};

// Data bytes of a channel message by its status.
int dataBytes(std::uint32_t status)
{
    // Program change (0xC0) and channel pressure (0xD0) carry one data byte.
    const std::uint32_t kind = status & 0xf0;
    return kind == 0xc0 || kind == 0xd0 ? 1 : 2;
}

std::optional<Track> readTrack(Reader &in)
{
    Track track;
    std::uint32_t runningStatus = 0;
    while (!in.atEnd()) {
        track.endTick += in.varLength();
        std::uint32_t status = in.byte();
        if (status == 0xff) {
            const std::uint32_t type = in.byte();
            const std::uint32_t length = in.varLength();
            if (type == 0x51 && length == 3) {
                const std::uint32_t tempo = in.bigEndian(3);
                track.tempos[track.endTick] = tempo == 0 ? kDefaultTempo : tempo;
            } else {
                in.skip(length);
            }
            // End of track: bytes after it in the chunk are ignored.
            if (type == 0x2f)
                break;
        } else if (status == 0xf0 || status == 0xf7) {
            in.skip(in.varLength());
        } else {
            // Running status: the byte just read is already the first data byte, so one fewer is
            // skipped. After a note-on (0x90) that leaves 1 of 2. With no earlier status the track
            // is refused.
            if (status < 0x80) {
                if (runningStatus == 0)
                    return std::nullopt;
                status = runningStatus;
                in.skip(static_cast<std::uint32_t>(dataBytes(status) - 1));
            } else {
                runningStatus = status;
                in.skip(static_cast<std::uint32_t>(dataBytes(status)));
            }
        }
        if (!in.ok())
            return std::nullopt;
    }
    return in.ok() ? std::optional<Track>(track) : std::nullopt;
}

// Sums the stretches between tempo changes. At 480 ticks a quarter, with tempo 250000 set at tick
// 480, tick 960 lies at 0.5 + 0.25 = 0.75 seconds.
double secondsAt(std::uint64_t tick, const std::map<std::uint64_t, std::uint32_t> &tempos, double ticksPerQuarter)
{
    double seconds = 0;
    std::uint64_t from = 0;
    std::uint32_t tempo = kDefaultTempo;
    for (const auto &[at, next] : tempos) {
        if (at >= tick)
            break;
        seconds += double(at - from) / ticksPerQuarter * tempo / 1e6;
        from = at;
        tempo = next;
    }
    return seconds + double(tick - from) / ticksPerQuarter * tempo / 1e6;
}

} // namespace

std::optional<double> midiSeconds(const QByteArray &smf)
{
    Reader header(smf, 0, smf.size());
    if (!smf.startsWith("MThd"))
        return std::nullopt;
    header.skip(4);
    const std::uint32_t headerLength = header.bigEndian(4);
    header.bigEndian(2); // the format: every track counts, as the synthesiser plays them together
    const std::uint32_t trackCount = header.bigEndian(2);
    const std::uint32_t division = header.bigEndian(2);
    if (!header.ok() || headerLength < 6 || division == 0)
        return std::nullopt;
    header.skip(headerLength - 6);

    std::uint64_t endTick = 0;
    std::map<std::uint64_t, std::uint32_t> tempos;
    qsizetype at = header.position();
    for (std::uint32_t found = 0; found < trackCount;) {
        Reader chunk(smf, at, smf.size());
        const std::uint32_t id = chunk.bigEndian(4);
        const std::uint32_t length = chunk.bigEndian(4);
        if (!chunk.ok() || length > static_cast<std::uint64_t>(smf.size() - chunk.position()))
            return std::nullopt;
        // Moves on by at least the 8 bytes of the chunk's head, so the loop ends even when fewer
        // tracks exist than the header promises.
        at = chunk.position() + length;
        if (id != 0x4d54726b) // not "MTrk": a chunk of another kind, skipped
            continue;
        ++found;
        Reader events(smf, chunk.position(), at);
        const std::optional<Track> track = readTrack(events);
        if (!track)
            return std::nullopt;
        endTick = std::max(endTick, track->endTick);
        // insert keeps an existing key: where two tracks set a tempo at the same tick, the earlier
        // track's counts.
        tempos.insert(track->tempos.begin(), track->tempos.end());
    }
    if (division & 0x8000) { // SMPTE: frames a second and ticks a frame, no tempo
        // The high byte is the negated frame rate: 0xE728 gives 25 frames of 40 ticks, so 1000
        // ticks a second.
        const int framesPerSecond = -static_cast<std::int8_t>(division >> 8);
        const int ticksPerFrame = static_cast<int>(division & 0xff);
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            return std::nullopt;
        return double(endTick) / (framesPerSecond * ticksPerFrame);
    }
    return secondsAt(endTick, tempos, double(division));
}

} // namespace sound
