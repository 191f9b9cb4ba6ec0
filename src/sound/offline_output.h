#pragma once
// The mixer's frames on demand, for a recording made faster than real time:
// no thread and no sound device, SDL's audio is never opened. The caller
// pulls exactly the frames it needs, so the same sounds started at the same
// frames give the same samples.
#include "audio_output.h"

#include <cstddef>

namespace sound {

class OfflineOutput final : public AudioOutput {
public:
    explicit OfflineOutput(AudioFormat format = {}) : format_(format) {}

    // Sets the mixer's format to this output's; always succeeds.
    bool open(Mixer &mixer) override;
    AudioFormat format() const { return format_; }

    // The next `frames` interleaved frames (frames times channels floats);
    // silence until the player has opened the output with its first sound.
    void pull(float *out, std::size_t frames);

private:
    AudioFormat format_;
    Mixer *mixer_ = nullptr;
};

} // namespace sound
