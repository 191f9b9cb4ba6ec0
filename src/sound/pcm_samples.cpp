/*
 * Turns 16-bit mono samples into a WaveSource in the mixer's format.
 */
#include "pcm_samples.h"

#include "audio_convert.h"

#include <SDL.h>

namespace sound {

std::unique_ptr<WaveSource> loadPcm(const Pcm16Mono &pcm, AudioFormat format)
{
    if (pcm.samples.empty())
        return nullptr;
    std::optional<std::vector<float>> samples = convertToMixer(
        pcm.samples.data(), pcm.samples.size() * sizeof(std::int16_t), AUDIO_S16SYS, 1, pcm.rate, format);
    // Conversion can fail or yield no samples; either way the caller gets null, not an empty
    // source.
    if (!samples || samples->empty())
        return nullptr;
    return std::make_unique<WaveSource>(std::make_shared<const std::vector<float>>(std::move(*samples)),
                                        format.channels);
}

} // namespace sound
