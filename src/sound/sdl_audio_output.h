#pragma once
// The SDL audio device. Opens the system's device; where there is none, SDL's
// dummy device, which consumes frames at the real rate so that waiting for a
// sound still takes as long as the sound. While nothing sounds the device is
// paused, so the mixer is not called; the next sound resumes it.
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
    void resume() override;

private:
    static void pull(void *self, unsigned char *stream, int bytes);
    bool openDevice(Mixer &mixer);

    Mixer *mixer_ = nullptr;
    bool initialised_ = false;
    std::uint32_t device_ = 0; // an SDL_AudioDeviceID; 0 while closed
};

} // namespace sound
