#include "sdl_audio_output.h"

#include "mixer.h"

#include <SDL.h>

namespace sound {

namespace {

constexpr int kRate = 48000;
constexpr int kChannels = 2;
// About 10 ms at 48 kHz: short enough for a key click to follow the key.
constexpr Uint16 kBufferFrames = 512;

} // namespace

// Pausing from the callback itself is safe in SDL (the device's lock is the
// audio thread's own here), and it cannot lose a sound: resume() takes the
// same lock, so a sound started during this call is resumed after it.
void SdlAudioOutput::pull(void *self, Uint8 *stream, int bytes)
{
    auto &output = *static_cast<SdlAudioOutput *>(self);
    auto *out = reinterpret_cast<float *>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    if (!output.mixer_->mix(out, frames))
        SDL_PauseAudioDevice(output.device_, 1);
}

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
    mixer_ = &mixer;
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "mirune");
    // SDL would otherwise take SIGINT and SIGTERM for its own quit event, which
    // nothing here reads: the program must still end on them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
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
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        return false;
    mixer.setFormat({obtained.freq, obtained.channels});
    return true;
}

void SdlAudioOutput::resume()
{
    if (device_ != 0)
        SDL_PauseAudioDevice(device_, 0);
}

} // namespace sound
