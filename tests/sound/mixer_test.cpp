/*
 * Drives a Mixer by hand with sounds of known samples, so that what a buffer must hold can be
 * worked out frame by frame. A test starts ramps on numbered channels, asks for frames through
 * pull or mix, and then compares the samples with the counters in the channel's status. No device
 * is involved: time advances only by the frames asked for, and a sound that nobody pulls stays
 * where it is. The waiting tests therefore depend on whether a second thread is calling mix.
 */
#include "sound/mixer.h"

#include <gmock/gmock.h>
#include <thread>

using namespace sound;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace {

// A mono sound of `frames` frames; frame i holds first + i * step.
class RampSource final : public SoundSource {
public:
    RampSource(std::size_t frames, float first, float step) : frames_(frames), first_(first), step_(step) {}
    // Continues from position_, so a sound may be spread over many buffers. Near the end it
    // returns fewer frames than asked for, then 0, and leaves the rest of out untouched.
    std::size_t read(float *out, std::size_t frames) override
    {
        std::size_t n = 0;
        for (; n < frames && position_ < frames_; ++n, ++position_)
            out[n] = first_ + step_ * static_cast<float>(position_);
        return n;
    }
    std::uint64_t lengthFrames() const override { return frames_; }

private:
    std::size_t frames_, position_ = 0;
    float first_, step_;
};

std::unique_ptr<SoundSource> ramp(std::size_t frames, float first, float step = 0.0f)
{
    return std::make_unique<RampSource>(frames, first, step);
}

class MixerTest : public ::testing::Test {
protected:
    // One channel makes a frame a single sample, so frame counts and vector sizes are the same
    // number throughout these tests.
    MixerTest() { mixer.setFormat({1000, 1}); }
    std::vector<float> pull(std::size_t frames)
    {
        // Prefilled with 9.0, a value no test expects, so a sample the mixer failed to write can't
        // pass for silence.
        std::vector<float> out(frames, 9.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    Mixer mixer;
};

} // namespace

TEST_F(MixerTest, PlaysASoundToItsEndAndKeepsTheChannelOpen)
{
    mixer.start(1, ramp(5, 0.1f), QStringLiteral("a.wav"), SoundType::Wave);
    EXPECT_THAT(pull(3), Each(FloatEq(0.1f)));
    EXPECT_EQ(mixer.status(1).state, ChannelState::Playing);
    EXPECT_EQ(mixer.status(1).framesPlayed, 3u);

    // Two of the five frames are left; the mixer must fill the other two with silence.
    EXPECT_THAT(pull(4), ElementsAre(FloatEq(0.1f), FloatEq(0.1f), 0.0f, 0.0f));
    const ChannelStatus status = mixer.status(1);
    EXPECT_EQ(status.state, ChannelState::Finished);
    EXPECT_EQ(status.file, QStringLiteral("a.wav"));
    EXPECT_EQ(status.framesPlayed, 5u);
    EXPECT_EQ(status.ends, 1u);

    // Pulling past the end must not count the same end a second time.
    EXPECT_THAT(pull(2), Each(0.0f));
    EXPECT_EQ(mixer.status(1).ends, 1u);
}

TEST_F(MixerTest, StartingAgainCutsOffTheSoundAndPlaysTheNewOneFromItsBeginning)
{
    mixer.start(0, ramp(100, 0.0f, 0.01f), QStringLiteral("a.wav"), SoundType::Wave);
    pull(30);
    mixer.start(0, ramp(100, 0.0f, 0.01f), QStringLiteral("a.wav"), SoundType::Wave);
    EXPECT_THAT(pull(3), ElementsAre(FloatEq(0.0f), FloatEq(0.01f), FloatEq(0.02f)));
    const ChannelStatus status = mixer.status(0);
    EXPECT_EQ(status.starts, 2u);
    // A sound cut off by a new start is no end, and framesPlayed counts from the new start: 3, not
    // 33.
    EXPECT_EQ(status.ends, 0u);
    EXPECT_EQ(status.framesPlayed, 3u);
}

TEST_F(MixerTest, ChannelsSoundTogetherAndEndIndependently)
{
    mixer.start(1, ramp(4, 0.25f), QStringLiteral("step.wav"), SoundType::Wave);
    mixer.start(2, ramp(2, 0.125f), QStringLiteral("tape.wav"), SoundType::Wave);
    // Both sound for two frames, 0.25 + 0.125 = 0.375, then the longer one goes on alone.
    EXPECT_THAT(pull(4), ElementsAre(FloatEq(0.375f), FloatEq(0.375f), FloatEq(0.25f), FloatEq(0.25f)));
    EXPECT_EQ(mixer.status(1).framesPlayed, 4u);
    EXPECT_EQ(mixer.status(2).framesPlayed, 2u);
    EXPECT_EQ(mixer.status(2).state, ChannelState::Finished);
}

TEST_F(MixerTest, ClosingSilencesOnlyThatChannel)
{
    mixer.start(1, ramp(10, 0.25f), QStringLiteral("a.wav"), SoundType::Wave);
    mixer.start(3, ramp(10, 0.5f), QStringLiteral("b.mid"), SoundType::Midi);
    pull(2);
    mixer.close(3);
    // Were channel 3 still mixed in, these samples would be 0.75.
    EXPECT_THAT(pull(2), Each(FloatEq(0.25f)));
    const ChannelStatus closed = mixer.status(3);
    EXPECT_EQ(closed.state, ChannelState::Closed);
    EXPECT_TRUE(closed.file.isEmpty());
    EXPECT_EQ(closed.ends, 0u);
}

TEST_F(MixerTest, TheSumIsClippedToFullScale)
{
    // Two equal levels add up to 1.5 or -1.5, so both limits are met. The ramps last one frame,
    // leaving nothing over for the second round.
    for (const float level : {0.75f, -0.75f}) {
        mixer.start(0, ramp(1, level), QStringLiteral("a.wav"), SoundType::Wave);
        mixer.start(1, ramp(1, level), QStringLiteral("b.wav"), SoundType::Wave);
        EXPECT_THAT(pull(1), ElementsAre(FloatEq(level > 0 ? 1.0f : -1.0f)));
    }
}

TEST_F(MixerTest, WaitingReturnsOnceTheAudioThreadHasPlayedTheSoundToItsEnd)
{
    // The number returned by start names this one playing of the channel, so a wait can't mistake
    // a later sound for it.
    const std::uint64_t start = mixer.start(2, ramp(50, 0.1f), QStringLiteral("a.wav"), SoundType::Wave);
    std::atomic<bool> waiting{true};
    std::thread audio([&] {
        std::vector<float> out(7);
        while (waiting)
            mixer.mix(out.data(), out.size());
    });
    // At 7 frames a buffer the 50 frames end inside the eighth, yet framesPlayed must be 50, not
    // 56.
    const bool ended = mixer.waitUntilEnded(2, start, std::chrono::seconds(10));
    const ChannelStatus status = mixer.status(2);
    // The audio thread loops until this is cleared, so join would otherwise never return.
    waiting = false;
    audio.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(status.state, ChannelState::Finished);
    EXPECT_EQ(status.framesPlayed, 50u);
}

TEST_F(MixerTest, WaitingGivesUpWhenTheDeviceTakesNoFrames)
{
    const std::uint64_t start = mixer.start(0, ramp(50, 0.1f), QStringLiteral("a.wav"), SoundType::Wave);
    // Nobody calls mix here, so only the timeout can end the wait, and giving up leaves the sound
    // playing.
    EXPECT_FALSE(mixer.waitUntilEnded(0, start, std::chrono::milliseconds(20)));
    EXPECT_EQ(mixer.status(0).state, ChannelState::Playing);
}

TEST_F(MixerTest, WaitingForACutOffSoundReturnsAtOnce)
{
    const std::uint64_t start = mixer.start(0, ramp(50, 0.1f), QStringLiteral("a.wav"), SoundType::Wave);
    mixer.start(0, ramp(50, 0.1f), QStringLiteral("b.wav"), SoundType::Wave);
    EXPECT_FALSE(mixer.waitUntilEnded(0, start, std::chrono::seconds(10)));
    mixer.close(0);
    // Starts are numbered in sequence, so start + 1 is b.wav, which close has just cut off.
    EXPECT_FALSE(mixer.waitUntilEnded(0, start + 1, std::chrono::seconds(10)));
}

// What tells the device to stop pulling while nothing sounds.
TEST_F(MixerTest, MixSaysWhetherToGoOnPulling)
{
    EXPECT_FALSE(mixer.wantsFrames());
    mixer.start(0, ramp(3, 0.1f), QStringLiteral("a.wav"), SoundType::Wave);
    EXPECT_TRUE(mixer.wantsFrames());
    std::vector<float> out(2);
    EXPECT_TRUE(mixer.mix(out.data(), 2));
    EXPECT_FALSE(mixer.mix(out.data(), 2)); // the sound ended in this buffer
    EXPECT_FALSE(mixer.wantsFrames());
    mixer.start(4, ramp(3, 0.1f), QStringLiteral("voice"), SoundType::Samples);
    mixer.close(4);
    EXPECT_FALSE(mixer.wantsFrames());
    // Only the two mix calls count, not start, close or wantsFrames.
    EXPECT_EQ(mixer.pulls(), 2u);
}

TEST_F(MixerTest, ATapGetsACopyOfEveryBufferAndKeepsThePullsGoing)
{
    MixTap tap(4, 16);
    mixer.setTap(&tap);
    EXPECT_TRUE(mixer.wantsFrames());
    mixer.start(1, ramp(3, 0.0f, 0.25f), QStringLiteral("a.wav"), SoundType::Wave);
    const std::vector<float> heard = pull(4);
    EXPECT_TRUE(mixer.mix(std::vector<float>(2).data(), 2)); // silent, but the tap listens
    MixTap::Block block;
    ASSERT_TRUE(tap.pop(block, std::chrono::milliseconds(0)));
    EXPECT_EQ(block.firstFrame, 0u);
    EXPECT_EQ(block.channels, 1);
    EXPECT_EQ(block.samples, heard);
    ASSERT_TRUE(tap.pop(block, std::chrono::milliseconds(0)));
    // The first buffer held 4 frames, including the silent one after the ramp's end, so the second
    // begins at frame 4.
    EXPECT_EQ(block.firstFrame, 4u);
    EXPECT_THAT(block.samples, ElementsAre(0.0f, 0.0f));

    // With the tap gone and no sound left, nothing asks for frames any more.
    mixer.setTap(nullptr);
    EXPECT_FALSE(mixer.mix(std::vector<float>(2).data(), 2));
    EXPECT_FALSE(tap.pop(block, std::chrono::milliseconds(0)));
}
