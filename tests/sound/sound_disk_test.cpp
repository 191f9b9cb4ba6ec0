// The player on SDL's disk driver: the file it writes is what a sound card
// would have been given.
#include "sound/sdl_audio_output.h"
#include "sound_fixtures.h"
#include "sound/sound_player.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sound;
using namespace soundtest;

TEST(SoundDiskOutput, TheMixCarriesTheSamplesOfTwoOverlappingChannels)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString raw = dir.filePath(QStringLiteral("out.raw"));
    // This executable's only test, so SDL's audio starts here with this driver.
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));
    writeConstantWave(dir.filePath(QStringLiteral("step.wav")), 8192, 2 * kRate);  // 0.25
    writeConstantWave(dir.filePath(QStringLiteral("tape.wav")), 4096, kRate / 4);  // 0.125
    {
        SoundPlayer player(std::make_unique<SdlAudioOutput>());
        player.PlaySnd(dir.filePath(QStringLiteral("step.wav")), QStringLiteral("S2"), false, 0);
        player.PlaySnd(dir.filePath(QStringLiteral("tape.wav")), QStringLiteral("S3"), true, 0);
        ASSERT_EQ(player.channelStatus(QStringLiteral("S3")).state, ChannelState::Finished);
        player.CloseAllSnd();
    }
    QFile file(raw);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const auto *samples = reinterpret_cast<const float *>(bytes.constData());
    const std::size_t count = static_cast<std::size_t>(bytes.size()) / sizeof(float);
    std::size_t both = 0, stepAlone = 0, other = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (samples[i] == 0.375f)
            ++both;
        else if (samples[i] == 0.25f)
            ++stepAlone;
        else if (samples[i] != 0.0f)
            ++other;
    }
    // S3 started after S2 and ended long before it: every one of its frames
    // sounded together with S2.
    EXPECT_EQ(both, 2u * kRate / 4);
    EXPECT_GT(stepAlone, 0u);
    EXPECT_EQ(other, 0u);
}
