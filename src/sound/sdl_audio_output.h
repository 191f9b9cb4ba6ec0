#pragma once
// The SDL audio device. Opens the system's device; where there is none, SDL's
// dummy device, which consumes frames at the real rate so that waiting for a
// sound still takes as long as the sound.
#include "audio_output.h"

#include <cstdint>

namespace sound {

class SdlAudioOutput final : public AudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput &) = delete;
    SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

    bool open(Mixer &mixer) override;

private:
    bool openDevice(Mixer &mixer);

    bool initialised_ = false;
    std::uint32_t device_ = 0; // an SDL_AudioDeviceID; 0 while closed
};

} // namespace sound
