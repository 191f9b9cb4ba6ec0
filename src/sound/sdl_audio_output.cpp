#include "sdl_audio_output.h"

#include "mixer.h"

#include <SDL.h>

namespace sound {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// About 10 ms at 48 kHz: short enough for a key click to follow the key.
constexpr Uint16 kBufferFrames = 512;

void pull(void *mixer, Uint8 *stream, int bytes)
{
    auto *out = reinterpret_cast<float *>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    static_cast<Mixer *>(mixer)->mix(out, frames);
}

} // namespace

SdlAudioOutput::~SdlAudioOutput()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (initialised_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open(Mixer &mixer)
{
    if (device_ != 0)
        return true;
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "mirune");
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (initialised_ && openDevice(mixer))
        return true;
    if (initialised_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    initialised_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    return initialised_ && openDevice(mixer);
}

// Float samples in stereo are fixed so that the mixer works in one format;
// the rate follows the device to spare SDL a second resampling.
bool SdlAudioOutput::openDevice(Mixer &mixer)
{
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = &pull;
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        return false;
    mixer.setFormat({obtained.freq, obtained.channels});
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

} // namespace sound
