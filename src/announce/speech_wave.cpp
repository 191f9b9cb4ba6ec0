/*
 * Walks the chunks of a RIFF file in order until the first data chunk, whose samples it copies out
 * with the rate taken from the format chunk before it. A separate step then cuts the quiet start
 * off such samples in place. Both work only on what they are given and keep nothing between calls.
 */
#include "announce/speech_wave.h"

#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace announce {

namespace {

constexpr qsizetype kChunkHeader = 8;
constexpr qsizetype kFormatBytes = 16;

quint32 le32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

quint16 le16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}

struct Format {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

bool readFormat(const char *p, qsizetype length, Format &format)
{
    if (length < kFormatBytes || le16(p) != 1)
        return false;
    format.channels = le16(p + 2);
    format.rate = int(le32(p + 4));
    format.bits = le16(p + 14);
    // A rate too large for int turns negative in the conversion above and fails the lower bound
    // here.
    return format.bits == 16 && format.channels == 1 && format.rate >= 8000
           && format.rate <= 192000;
}

} // namespace

std::optional<sound::Pcm16Mono> readSpeechWave(const QByteArray &data)
{
    if (data.size() < 12 || data.size() > kSpeechWaveMaxBytes || !data.startsWith("RIFF")
        || std::memcmp(data.constData() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    const char *const begin = data.constData();
    qsizetype at = 12;
    Format format;
    while (data.size() - at >= kChunkHeader) {
        const char *chunk = begin + at;
        const qsizetype left = data.size() - at - kChunkHeader;
        const qsizetype length = qsizetype(le32(chunk + 4));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length > left || !readFormat(chunk + kChunkHeader, length, format))
                return std::nullopt;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The rate is still 0 only while no format chunk has been accepted, since an accepted
            // one is at least 8000.
            if (format.rate == 0)
                return std::nullopt;
            // Rounds down to whole 16-bit samples: 7 bytes left give 6, so 3 samples.
            const qsizetype taken = std::min(length, left) / 2 * 2;
            sound::Pcm16Mono speech{std::vector<std::int16_t>(std::size_t(taken / 2)), format.rate};
            for (std::size_t i = 0; i < speech.samples.size(); ++i)
                speech.samples[i] = qint16(le16(chunk + kChunkHeader + 2 * qsizetype(i)));
            return speech;
        }
        // Checked before stepping on, so at passes the end by the padding byte at most, which ends
        // the loop.
        if (length > left)
            return std::nullopt;
        // Chunks are padded to an even length.
        at += kChunkHeader + length + (length & 1);
    }
    return std::nullopt;
}

void trimLeadingSilence(sound::Pcm16Mono &speech, int threshold, int leadMs)
{
    auto &s = speech.samples;
    const auto loud = std::find_if(s.begin(), s.end(), [threshold](std::int16_t v) { return std::abs(v) > threshold; });
    const std::size_t first = std::size_t(loud - s.begin());
    const std::size_t lead = std::size_t(std::max(0, speech.rate)) * std::size_t(std::max(0, leadMs)) / 1000;
    // With 48000 Hz and 20 ms, lead is 960 samples: a first loud sample at 5000 cuts 4040, one at
    // 500 cuts nothing.
    const std::size_t from = loud == s.end() ? s.size() : (first > lead ? first - lead : 0);
    s.erase(s.begin(), s.begin() + std::ptrdiff_t(from));
}

} // namespace announce
