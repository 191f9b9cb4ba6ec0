// Samples handed over in memory (16-bit mono, as a speech synthesiser writes
// them) come out as frames in the mixer's format, whole and at their level.
#include "sound/pcm_samples.h"

#include <gtest/gtest.h>

using namespace sound;

TEST(LoadPcm, ConvertsMonoAtAnyRateToTheMixersFormat)
{
    const struct { const char *name; int rate; std::size_t frames; AudioFormat format; std::size_t expectFrames; }
        cases[] = {
            {"48 kHz into 48 kHz stereo", 48000, 4800, {48000, 2}, 4800},
            {"Open JTalk's 48 kHz into 44.1 kHz stereo", 48000, 4800, {44100, 2}, 4410},
            {"16 kHz into 48 kHz stereo", 16000, 1600, {48000, 2}, 4800},
            {"22.05 kHz into 48 kHz mono", 22050, 2205, {48000, 1}, 4800},
        };
    for (const auto &c : cases) {
        const Pcm16Mono pcm{std::vector<std::int16_t>(c.frames, 8192), c.rate};
        const std::unique_ptr<WaveSource> source = loadPcm(pcm, c.format);
        ASSERT_NE(source, nullptr) << c.name;
        EXPECT_NEAR(double(source->frameCount()), double(c.expectFrames), 2.0) << c.name;
        const std::vector<float> &samples = *source->samples();
        ASSERT_EQ(samples.size(), source->frameCount() * std::size_t(c.format.channels)) << c.name;
        // Away from the ends, where resampling rings, every channel keeps the level.
        for (std::size_t i = 64; i + 64 < samples.size(); ++i)
            ASSERT_NEAR(samples[i], 0.25f, 5e-3) << c.name << " sample " << i;
    }
}

TEST(LoadPcm, NothingToPlayGivesNoSource)
{
    EXPECT_EQ(loadPcm({{}, 48000}, {48000, 2}), nullptr);
    EXPECT_EQ(loadPcm({std::vector<std::int16_t>(100, 1), 0}, {48000, 2}), nullptr);
    EXPECT_EQ(loadPcm({std::vector<std::int16_t>(100, 1), -48000}, {48000, 2}), nullptr);
}
