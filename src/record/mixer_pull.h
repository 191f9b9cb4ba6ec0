#pragma once
// The mixer as a recording pulls it: an output with no thread and no
// device, so the recorder takes exactly the frames each video frame needs.
// Until the player opens it (with its first sound) there is only silence.

#include "sound/audio_output.h"

#include <cstddef>

namespace record {

class MixerPull final : public sound::AudioOutput {
public:
    explicit MixerPull(int rate = 48000) : rate_(rate) {}
    bool open(sound::Mixer &mixer) override;
    void pull(float *out, std::size_t frames);

private:
    int rate_;
    sound::Mixer *mixer_ = nullptr;
};

} // namespace record
