#include "sdl_audio_output.h"

#include "mixer.h"
#include "sdl_functions.h"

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
    if (!output.mixer_->mix(out, frames)) {
        output.sdl_->SDL_PauseAudioDevice(output.device_, 1);
        output.paused_.release();
    }
}

SdlAudioOutput::SdlAudioOutput(std::chrono::milliseconds idleClose)
    : idleClose_(idleClose)
{
}

SdlAudioOutput::~SdlAudioOutput()
{
    if (closer_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        activityChanged_.notify_all();
        paused_.release();
        closer_.join();
    }
    if (device_ != 0)
        sdl_->SDL_CloseAudioDevice(device_);
    if (initialised_)
        sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioOutput::open(Mixer &mixer)
{
    if (device_ != 0)
        return true;
    sdl_ = sdlFunctions();
    if (!sdl_)
        return false;
    mixer_ = &mixer;
    sdl_->SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "mirune");
    // SDL would otherwise take SIGINT and SIGTERM for its own quit event, which
    // nothing here reads: the program must still end on them.
    sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const std::lock_guard lock(mutex_);
    initialised_ = sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (!initialised_ || !openDevice(mixer)) {
        if (initialised_)
            sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdl_->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        initialised_ = sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!initialised_ || !openDevice(mixer))
            return false;
    }
    closer_ = std::thread([this] { closeWhenQuiet(); });
    return true;
}

void SdlAudioOutput::prepare()
{
    const std::lock_guard lock(mutex_);
    ++activity_;
    // Opened again, paused: the quiet starts over should no sound follow.
    if (device_ == 0 && mixer_ && openDevice(*mixer_))
        paused_.release();
    activityChanged_.notify_all();
}

bool SdlAudioOutput::deviceOpen() const
{
    const std::lock_guard lock(mutex_);
    return device_ != 0;
}

// Woken by each pause of the device. A sound made during the quiet either
// plays (its end pauses the device again) or failed to start; then the
// device is still paused and another quiet spell is waited out.
void SdlAudioOutput::closeWhenQuiet()
{
    for (;;) {
        paused_.acquire();
        std::unique_lock lock(mutex_);
        while (!quitting_ && device_ != 0 && !closedAfterQuiet(lock) && stillPaused()) {
        }
        if (quitting_)
            return;
    }
}

// Waits idleClose_ for the next sound; closes the device when none came.
bool SdlAudioOutput::closedAfterQuiet(std::unique_lock<std::mutex> &lock)
{
    const std::uint64_t seen = activity_;
    if (activityChanged_.wait_for(lock, idleClose_, [&] { return quitting_ || activity_ != seen; }))
        return false;
    if (!mixer_->wantsFrames()) {
        sdl_->SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    return true;
}

bool SdlAudioOutput::stillPaused() const
{
    return device_ != 0 && sdl_->SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_PAUSED && !mixer_->wantsFrames();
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
    device_ = sdl_->SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0)
        return false;
    mixer.setFormat({obtained.freq, obtained.channels});
    return true;
}

void SdlAudioOutput::resume()
{
    const std::lock_guard lock(mutex_);
    ++activity_;
    if (device_ == 0 && mixer_)
        openDevice(*mixer_);
    if (device_ != 0)
        sdl_->SDL_PauseAudioDevice(device_, 0);
    activityChanged_.notify_all();
}

} // namespace sound
