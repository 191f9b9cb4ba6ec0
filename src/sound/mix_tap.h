#pragma once
// A copy of every mixed buffer for a consumer on another thread, such as the
// encoder of a live recording. The audio thread never waits and never
// allocates: the blocks are allocated up front, and when the consumer falls
// behind a buffer is dropped and counted rather than queued.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <semaphore>
#include <vector>

namespace sound {

class MixTap {
public:
    struct Block {
        std::uint64_t firstFrame = 0; // the mixer's count of frames before this block
        int channels = 0;
        std::vector<float> samples;   // interleaved frames
    };

    // Room for `blocks` buffers of up to `maxSamples` samples each (frames
    // times channels); a longer buffer is dropped.
    MixTap(std::size_t blocks, std::size_t maxSamples);
    MixTap(const MixTap &) = delete;
    MixTap &operator=(const MixTap &) = delete;

    // From the audio thread: copies the buffer, or drops it when the queue is
    // full. Wait-free for the single producer.
    void push(const float *samples, std::size_t frames, int channels, std::uint64_t firstFrame);

    // From the one consumer thread: waits up to `timeout` for the next block
    // and moves it into `out`. False when none came.
    bool pop(Block &out, std::chrono::milliseconds timeout);

    std::uint64_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

private:
    struct Slot {
        std::uint64_t firstFrame = 0;
        int channels = 0;
        std::size_t count = 0;
        std::vector<float> samples;
    };
    std::vector<Slot> slots_;
    std::size_t maxSamples_;
    std::atomic<std::size_t> written_{0}; // blocks pushed, by the producer
    std::atomic<std::size_t> read_{0};    // blocks taken, by the consumer
    std::atomic<std::uint64_t> dropped_{0};
    std::counting_semaphore<> ready_{0};
};

} // namespace sound
