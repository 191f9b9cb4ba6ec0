#pragma once
// Sound handed over in memory rather than read from a file: 16-bit mono
// samples at any rate, as a speech synthesiser writes them.
#include "audio_format.h"
#include "wave_source.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace sound {

struct Pcm16Mono {
    std::vector<std::int16_t> samples;
    int rate = 48000;
};

// The samples converted to the mixer's format. Null when there is nothing to
// play (no samples, a rate of 0 or less) or the sound is longer than the
// mixer can hold, as for a wave file.
std::unique_ptr<WaveSource> loadPcm(const Pcm16Mono &pcm, AudioFormat format);

} // namespace sound
