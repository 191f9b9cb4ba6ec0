// The output of a scripted recording: the caller pulls exactly the frames it
// asks for, the same script gives the same samples, and SDL's audio is never
// started.
#include "sound/offline_output.h"
#include "sound/sound_player.h"
#include "sound_fixtures.h"

#include <QTemporaryDir>
#include <SDL.h>
#include <gmock/gmock.h>

using namespace sound;
using namespace soundtest;

namespace {

// One run of a little script: a chime on S2, a MIDI note on S3 after 0.1 s,
// the voice after 0.2 s; one second of audio pulled in video-frame steps.
std::vector<float> runScript(const QString &folder)
{
    auto offline = std::make_unique<OfflineOutput>(AudioFormat{kRate, 2});
    OfflineOutput &output = *offline;
    SoundPlayer player(std::move(offline));
    constexpr std::size_t kFrameStep = kRate / 30;
    std::vector<float> heard;
    for (std::size_t video = 0; video < 30; ++video) {
        if (video == 0)
            player.PlaySnd(folder + QStringLiteral("/chime.wav"), QStringLiteral("S2"), false, 0);
        if (video == 3)
            player.PlaySnd(folder + QStringLiteral("/tune.mid"), QStringLiteral("S3"), false, 0);
        if (video == 6)
            player.playSamples(kVoiceChannel, {std::vector<std::int16_t>(kRate / 4, 2048), 24000}, QStringLiteral("声"));
        std::vector<float> block(kFrameStep * 2, 9.0f);
        output.pull(block.data(), kFrameStep);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    return heard;
}

} // namespace

TEST(OfflineOutput, TheSameScriptGivesTheSameSamplesWithoutStartingSdlAudio)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    writeConstantWave(dir.filePath(QStringLiteral("chime.wav")), 4096, kRate / 2);
    writeShortMidi(dir.filePath(QStringLiteral("tune.mid")));

    const std::vector<float> first = runScript(dir.path());
    const std::vector<float> second = runScript(dir.path());
    ASSERT_EQ(first.size(), std::size_t(kRate) * 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::count(first.begin(), first.end(), 9.0f), 0); // every frame asked for was mixed
    EXPECT_FLOAT_EQ(first[0], 0.125f);                          // the chime from the first frame
    EXPECT_FLOAT_EQ(first[2 * (kRate / 10) - 2], 0.125f);        // alone until the MIDI note
    if (soundFontInstalled()) {
        const auto note = first.begin() + 2 * (kRate / 10);
        EXPECT_TRUE(std::any_of(note, note + kRate / 5, [](float s) { return std::fabs(s - 0.125f) > 1e-3f; }));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

TEST(OfflineOutput, BeforeTheFirstSoundItPullsSilence)
{
    OfflineOutput output({kRate, 2});
    std::vector<float> block(100, 9.0f);
    output.pull(block.data(), 50);
    EXPECT_THAT(block, ::testing::Each(0.0f));
}
