/*
 * Adds the playing channels' sources into one buffer, with mutex_ guarding the slots, the format,
 * the tap and the counters. start() puts a source in a slot, mix() reads from it until a read
 * comes up short and marks the slot Finished, and close() empties the slot. All three notify
 * ended_ when a sound may have stopped, which is what waitUntilEnded() sleeps on.
 */
#include "mixer.h"

#include <algorithm>

namespace sound {

void Mixer::setFormat(AudioFormat format)
{
    const std::lock_guard lock(mutex_);
    format_ = format;
}

AudioFormat Mixer::format() const
{
    const std::lock_guard lock(mutex_);
    return format_;
}

std::uint64_t Mixer::start(int channel, std::unique_ptr<SoundSource> source, const QString &file, SoundType type)
{
    // Declared outside the locked block so that the old source is destroyed after the mutex is
    // released and its destructor does not hold up the audio thread.
    std::unique_ptr<SoundSource> previous;
    std::uint64_t number;
    {
        const std::lock_guard lock(mutex_);
        Slot &slot = slots_.at(static_cast<std::size_t>(channel));
        previous = std::exchange(slot.source, std::move(source));
        ChannelStatus &status = slot.status;
        status.state = ChannelState::Playing;
        status.file = file;
        status.type = type;
        status.framesPlayed = 0;
        status.lengthFrames = slot.source ? slot.source->lengthFrames() : 0;
        // The count identifies this sound: a waiter holding an older number can tell that its
        // sound was replaced.
        number = ++status.starts;
    }
    ended_.notify_all();
    return number;
}

void Mixer::close(int channel)
{
    std::unique_ptr<SoundSource> previous;
    {
        const std::lock_guard lock(mutex_);
        Slot &slot = slots_.at(static_cast<std::size_t>(channel));
        previous = std::move(slot.source);
        slot.status.state = ChannelState::Closed;
        slot.status.file.clear();
        slot.status.type = SoundType::None;
        slot.status.framesPlayed = 0;
        slot.status.lengthFrames = 0;
    }
    ended_.notify_all();
}

bool Mixer::mix(float *out, std::size_t frames)
{
    bool anyEnded = false;
    bool more = false;
    {
        const std::lock_guard lock(mutex_);
        const std::size_t samples = frames * static_cast<std::size_t>(format_.channels);
        std::fill_n(out, samples, 0.0f);
        for (Slot &slot : slots_) {
            if (slot.status.state != ChannelState::Playing)
                continue;
            mixSlot(slot, out, frames);
            anyEnded = anyEnded || slot.status.state == ChannelState::Finished;
        }
        // Clamped after all channels are summed, not per channel: 0.8 + 0.7 gives 1.5, which
        // becomes 1.0.
        std::for_each(out, out + samples, [](float &s) { s = std::clamp(s, -1.0f, 1.0f); });
        // framesMixed_ is advanced after the push, so the tap gets the position of this buffer's
        // first frame.
        if (tap_)
            tap_->push(out, frames, format_.channels, framesMixed_);
        framesMixed_ += frames;
        ++pulls_;
        more = wantsFramesLocked();
    }
    if (anyEnded)
        ended_.notify_all();
    return more;
}

bool Mixer::wantsFrames() const
{
    const std::lock_guard lock(mutex_);
    return wantsFramesLocked();
}

// The caller must hold mutex_. The mutex is not recursive, so mix() has to call this and not
// wantsFrames().
bool Mixer::wantsFramesLocked() const
{
    return tap_ || std::any_of(slots_.begin(), slots_.end(),
                               [](const Slot &slot) { return slot.status.state == ChannelState::Playing; });
}

std::uint64_t Mixer::pulls() const
{
    const std::lock_guard lock(mutex_);
    return pulls_;
}

void Mixer::setTap(MixTap *tap)
{
    const std::lock_guard lock(mutex_);
    tap_ = tap;
}

// The source is kept after its end: the channel stays open until it plays
// again or is closed, as the callers expect of a sound device.
void Mixer::mixSlot(Slot &slot, float *out, std::size_t frames)
{
    const std::size_t samples = frames * static_cast<std::size_t>(format_.channels);
    // The buffer never shrinks, so a request no larger than an earlier one does not allocate on
    // the audio thread.
    scratch_.resize(std::max(scratch_.size(), samples));
    const std::size_t got = slot.source->read(scratch_.data(), frames);
    const std::size_t gotSamples = got * static_cast<std::size_t>(format_.channels);
    for (std::size_t i = 0; i < gotSamples; ++i)
        out[i] += scratch_[i];
    slot.status.framesPlayed += got;
    // A short read marks the end. A source whose last frames exactly fill a buffer stays Playing
    // until the next read comes up short.
    if (got < frames) {
        slot.status.state = ChannelState::Finished;
        ++slot.status.ends;
    }
}

ChannelStatus Mixer::status(int channel) const
{
    const std::lock_guard lock(mutex_);
    return slots_.at(static_cast<std::size_t>(channel)).status;
}

bool Mixer::waitUntilEnded(int channel, std::uint64_t start, std::chrono::milliseconds stallLimit,
                           std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    const ChannelStatus &status = slots_.at(static_cast<std::size_t>(channel)).status;
    const auto stillPlaying = [&] { return status.starts == start && status.state == ChannelState::Playing; };
    std::uint64_t seen = framesMixed_;
    while (stillPlaying()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        const auto wait = std::min<std::chrono::steady_clock::duration>(stallLimit, deadline - now);
        // A timeout alone does not end the wait: it gives up if framesMixed_ has not moved since
        // the last round either, so a long sound is waited out in steps of stallLimit.
        if (!ended_.wait_for(lock, wait, [&] { return !stillPlaying(); }) && framesMixed_ == seen)
            return false;
        seen = framesMixed_;
    }
    // A sound that finished but has already been replaced by a newer start gives false too.
    return status.starts == start && status.state == ChannelState::Finished;
}

} // namespace sound
