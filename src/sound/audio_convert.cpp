/*
 * Turns a whole sound in memory into float samples at the mixer's rate and channel count, with one
 * SDL conversion in a single buffer. Byte counts are checked against int before SDL receives them,
 * and a refused or failed conversion returns no value.
 */
#include "audio_convert.h"

#include "sdl_functions.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace sound {

std::uint64_t maxSoundFrames(AudioFormat format)
{
    // Two channels make 8 bytes a frame, so the limit is 2147483647 / 8 = 268435455 frames. The
    // max keeps a channel count of 0 from dividing by zero.
    const auto frameBytes = sizeof(float) * static_cast<std::size_t>(std::max(format.channels, 1));
    return static_cast<std::uint64_t>(std::numeric_limits<int>::max()) / frameBytes;
}

// One pass over the whole sound: SDL's streaming converter drops the last
// frames of a sound.
std::optional<std::vector<float>> convertToMixer(const void *data, std::size_t bytes, std::uint16_t sdlFormat,
                                                 int channels, int rate, AudioFormat format)
{
    constexpr auto kIntMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (channels < 1 || channels > 255 || rate <= 0 || bytes > kIntMax)
        return std::nullopt;
    const SdlFunctions *sdl = sdlFunctions();
    if (!sdl)
        return std::nullopt;
    SDL_AudioCVT cvt;
    if (sdl->SDL_BuildAudioCVT(&cvt, sdlFormat, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                          static_cast<Uint8>(format.channels), format.rate) < 0)
        return std::nullopt;
    // SDL's converter counts bytes in int; a longer sound is not played.
    const std::size_t bufferBytes = bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1));
    if (bufferBytes > kIntMax)
        return std::nullopt;
    // SDL converts in place and the data may grow on the way, so the buffer holds len_mult times
    // the input.
    std::vector<Uint8> buffer(bufferBytes);
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (sdl->SDL_ConvertAudio(&cvt) != 0)
        return std::nullopt;
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(format.channels);
    // Dividing first keeps whole frames only.
    std::vector<float> samples(static_cast<std::size_t>(cvt.len_cvt) / frameBytes * static_cast<std::size_t>(format.channels));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace sound
