#pragma once
// A rendered text: 16-bit mono or stereo samples at the synthesiser's rate,
// read from the RIFF/WAVE file the speech program writes.

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <vector>

namespace announce {

struct SpeechSamples {
    int rate = 0;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
};

// The largest wave taken from the speech program: some ten minutes of 48 kHz
// mono, far above any announcement.
inline constexpr qsizetype kSpeechWaveMaxBytes = 64 * 1024 * 1024;

// Reads a PCM wave (format 1, 16 bits, 1 or 2 channels, 8 to 192 kHz). Every
// chunk length is checked against what is left of data; a data chunk that
// claims more than the file holds is taken as far as it goes. No value for
// anything else.
std::optional<SpeechSamples> readSpeechWave(const QByteArray &data);

// The samples from the first one louder than threshold on, keeping leadMs
// of what came before it, so that speech starts as soon as it is played.
// All of it quieter: nothing left.
void trimLeadingSilence(SpeechSamples &speech, int threshold, int leadMs);

} // namespace announce
