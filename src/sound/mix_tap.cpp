/*
 * A fixed ring of preallocated slots carries buffers from one producer to one consumer. push()
 * fills a slot, advances written_ and then releases ready_; pop() waits on ready_, copies the slot
 * out and frees it by advancing read_.
 */
#include "mix_tap.h"

#include <algorithm>

namespace sound {

MixTap::MixTap(std::size_t blocks, std::size_t maxSamples)
    : slots_(std::max<std::size_t>(blocks, 1)), maxSamples_(maxSamples)
{
    for (Slot &slot : slots_)
        slot.samples.resize(maxSamples);
}

void MixTap::push(const float *samples, std::size_t frames, int channels, std::uint64_t firstFrame)
{
    const std::size_t count = frames * static_cast<std::size_t>(channels);
    const std::size_t written = written_.load(std::memory_order_relaxed);
    const std::size_t read = read_.load(std::memory_order_acquire);
    // The counters are not wrapped, so their difference is the number of filled slots: with 4
    // slots, written 6 and read 2 mean full.
    if (count > maxSamples_ || written - read == slots_.size()) {
        dropped_.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    Slot &slot = slots_[written % slots_.size()];
    std::copy_n(samples, count, slot.samples.begin());
    slot.count = count;
    slot.channels = channels;
    slot.firstFrame = firstFrame;
    written_.store(written + 1, std::memory_order_release);
    ready_.release();
}

bool MixTap::pop(Block &out, std::chrono::milliseconds timeout)
{
    if (!ready_.try_acquire_for(timeout))
        return false;
    const std::size_t read = read_.load(std::memory_order_relaxed);
    const Slot &slot = slots_[read % slots_.size()];
    out.firstFrame = slot.firstFrame;
    out.channels = slot.channels;
    out.samples.assign(slot.samples.begin(), slot.samples.begin() + static_cast<std::ptrdiff_t>(slot.count));
    // Pairs with the acquire load in push(), so the producer reuses the slot only after this copy
    // is finished.
    read_.store(read + 1, std::memory_order_release);
    return true;
}

} // namespace sound
