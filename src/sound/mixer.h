#pragma once
// Sums the sounds of the channels ("S1" to "S4" and the voice's) into the
// device's buffer. The audio
// thread calls mix(); the UI thread starts and closes channels and may wait
// for a channel's sound to end.
#include "audio_format.h"
#include "channel_names.h"
#include "mix_tap.h"
#include "sound_file.h"
#include "sound_source.h"

#include <QString>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace sound {

enum class ChannelState { Closed, Playing, Finished };

// What a channel holds and has done, for the player's callers and tests.
struct ChannelStatus {
    ChannelState state = ChannelState::Closed;
    QString file;                 // the sound the channel holds; empty when closed
    SoundType type = SoundType::None;
    std::uint64_t framesPlayed = 0; // of the sound it holds
    std::uint64_t lengthFrames = 0; // the most frames the sound it holds can play
    std::uint64_t starts = 0;       // sounds started on the channel so far
    std::uint64_t ends = 0;         // sounds that played to their end
};

class Mixer {
public:
    void setFormat(AudioFormat format);
    AudioFormat format() const;

    // Replaces whatever the channel held and starts `source` from its
    // beginning. Returns the number of the start, for waitUntilEnded().
    std::uint64_t start(int channel, std::unique_ptr<SoundSource> source, const QString &file, SoundType type);
    void close(int channel);

    // Fills `frames` interleaved frames with the sum of the playing channels
    // and hands a copy to the tap. Returns whether the output should go on
    // pulling: some channel still plays, or a tap listens.
    bool mix(float *out, std::size_t frames);

    ChannelStatus status(int channel) const;
    // Whether the output should be pulling frames now (as mix() returned).
    bool wantsFrames() const;
    // How many times mix() has run.
    std::uint64_t pulls() const;

    // Every mixed buffer from now on also goes to `tap`; null detaches it.
    // Once this returns the audio thread no longer touches the tap it replaced.
    void setTap(MixTap *tap);

    // Blocks until start number `start` on the channel has ended or was cut
    // off. Gives up when the device has delivered no frames for `stallLimit`
    // (a lost device must not hang the caller) or at `deadline`; returns true
    // if it ended.
    bool waitUntilEnded(int channel, std::uint64_t start, std::chrono::milliseconds stallLimit,
                        std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max());

private:
    struct Slot {
        ChannelStatus status;
        std::unique_ptr<SoundSource> source;
    };
    void mixSlot(Slot &slot, float *out, std::size_t frames);
    bool wantsFramesLocked() const;

    mutable std::mutex mutex_;
    std::condition_variable ended_;
    AudioFormat format_;
    std::array<Slot, kMixerChannelCount> slots_;
    std::vector<float> scratch_;
    std::uint64_t framesMixed_ = 0;
    std::uint64_t pulls_ = 0;
    MixTap *tap_ = nullptr;
};

} // namespace sound
