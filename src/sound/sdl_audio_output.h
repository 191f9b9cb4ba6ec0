#pragma once
// The SDL audio device. Opens the system's device; where there is none, SDL's
// dummy device, which consumes frames at the real rate so that waiting for a
// sound still takes as long as the sound. While nothing sounds the device is
// paused, so the mixer is not called; the next sound resumes it within one
// device buffer. A paused SDL device still wakes its thread for every buffer,
// so after a quiet spell the device is closed, and the next sound opens it
// again.
#include "audio_output.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <semaphore>
#include <thread>

namespace sound {

struct SdlFunctions;

class SdlAudioOutput final : public AudioOutput {
public:
    // idleClose: how long the device stays open, paused, after the last sound.
    explicit SdlAudioOutput(std::chrono::milliseconds idleClose = std::chrono::seconds(3));
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput &) = delete;
    SdlAudioOutput &operator=(const SdlAudioOutput &) = delete;

    bool open(Mixer &mixer) override;
    void prepare() override;
    void resume() override;
    // Whether the device is open now (paused or playing).
    bool deviceOpen() const;

private:
    static void pull(void *self, unsigned char *stream, int bytes);
    bool openDevice(Mixer &mixer);
    void closeWhenQuiet();
    bool closedAfterQuiet(std::unique_lock<std::mutex> &lock);
    bool stillPaused() const;

    const std::chrono::milliseconds idleClose_;
    Mixer *mixer_ = nullptr;
    bool initialised_ = false;
    const SdlFunctions *sdl_ = nullptr;  // set by open()
    std::atomic<std::uint32_t> device_{0}; // an SDL_AudioDeviceID; 0 while closed

    // The closer sleeps until the audio thread pauses the device, then closes
    // it once no sound has been made for idleClose_.
    mutable std::mutex mutex_;
    std::condition_variable activityChanged_;
    std::uint64_t activity_ = 0; // counts prepare() and resume()
    bool quitting_ = false;
    std::counting_semaphore<> paused_{0};
    std::thread closer_;
};

} // namespace sound
