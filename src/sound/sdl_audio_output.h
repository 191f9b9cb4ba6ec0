#pragma once
// The SDL audio device. Opens the system's device; where there is none, SDL's
// dummy device, which consumes frames at the real rate so that waiting for a
// sound still takes as long as the sound.
#include "audio_output.h"

#include <SDL_audio.h>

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
    static void pull(void *mixer, Uint8 *stream, int bytes);

    bool initialised_ = false;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace sound
