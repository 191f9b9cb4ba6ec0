#pragma once
// Converting whole sounds to the mixer's format, for the wave files and the
// samples handed over in memory.
#include "audio_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sound {

// The most frames of a sound the mixer holds: SDL's converter counts bytes in
// int, so a decoded sound stays under 2 GiB (about 93 minutes of 48 kHz
// stereo). A longer sound is not played.
std::uint64_t maxSoundFrames(AudioFormat format);

// Resamples and converts channels and sample format of `bytes` bytes of
// interleaved samples in SDL's sample format `sdlFormat` (an SDL_AudioFormat)
// to interleaved float frames in `format`. No value when SDL cannot convert
// the layout or the result would not fit SDL's converter (2 GiB).
std::optional<std::vector<float>> convertToMixer(const void *data, std::size_t bytes, std::uint16_t sdlFormat,
                                                 int channels, int rate, AudioFormat format);

} // namespace sound
