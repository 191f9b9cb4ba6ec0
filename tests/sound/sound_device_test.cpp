// The player on SDL's dummy device, which takes frames at the real rate:
// a synchronous call must come back only after its channel has finished.
#include "sound/sdl_audio_output.h"
#include "sound_fixtures.h"
#include "sound/sound_player.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sound;
using namespace soundtest;

namespace {

class SoundDeviceTest : public ::testing::Test {
protected:
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    ChannelStatus status(const char *channel) const { return player.channelStatus(QString::fromLatin1(channel)); }

    QTemporaryDir dir;
    SoundPlayer player{std::make_unique<SdlAudioOutput>()};
};

} // namespace

TEST_F(SoundDeviceTest, ASynchronousCallReturnsAfterTheWholeSound)
{
    writeConstantWave(path("chime.wav"), 8192, kRate / 5);
    player.PlaySnd(path("chime.wav"), QStringLiteral("S2"), true, 0);
    const ChannelStatus s = status("S2");
    EXPECT_EQ(s.state, ChannelState::Finished);
    EXPECT_EQ(s.framesPlayed, kRate / 5u);
    EXPECT_EQ(s.ends, 1u);
}

TEST_F(SoundDeviceTest, AnAsynchronousCallReturnsWhileTheSoundPlays)
{
    writeConstantWave(path("long.wav"), 8192, 30 * kRate);
    player.PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
    const ChannelStatus s = status("S2");
    EXPECT_EQ(s.state, ChannelState::Playing);
    EXPECT_LT(s.framesPlayed, 30u * kRate);
    EXPECT_EQ(s.ends, 0u);
}

TEST_F(SoundDeviceTest, ASynchronousSoundOnS3PlaysWhileS2GoesOn)
{
    writeConstantWave(path("long.wav"), 8192, 30 * kRate);
    writeConstantWave(path("tape.wav"), 4096, kRate / 10);
    player.PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
    player.PlaySnd(path("tape.wav"), QStringLiteral("S3"), true, 0);
    const ChannelStatus step = status("S2");
    EXPECT_EQ(status("S3").state, ChannelState::Finished);
    EXPECT_EQ(step.state, ChannelState::Playing);
    // S2 went on sounding all the while S3 played.
    EXPECT_GE(step.framesPlayed, kRate / 10u);
}

TEST_F(SoundDeviceTest, ASynchronousMidiSoundReturnsAfterItsEnd)
{
    if (!soundFontInstalled())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    writeShortMidi(path("tune.mid"));
    player.PlaySnd(path("tune.mid"), QStringLiteral("S3"), true, 0);
    const ChannelStatus s = status("S3");
    EXPECT_EQ(s.state, ChannelState::Finished);
    EXPECT_GE(s.framesPlayed, kRate / 2u);
}

// The voice's samples, waited for as the tape waits before it steps on.
TEST_F(SoundDeviceTest, WaitingForTheVoiceReturnsAfterItsLastSample)
{
    const std::uint64_t start =
        player.playSamples(kVoiceChannel, {std::vector<std::int16_t>(kRate / 10, 4096), kRate}, QStringLiteral("声"));
    ASSERT_NE(start, 0u);
    EXPECT_TRUE(player.waitUntilEnded(kVoiceChannel, start));
    const ChannelStatus voice = player.status(kVoiceChannel);
    EXPECT_EQ(voice.state, ChannelState::Finished);
    EXPECT_EQ(voice.framesPlayed, kRate / 10u);
}

TEST_F(SoundDeviceTest, ADamagedFileReturnsNormallyWithTheChannelClosed)
{
    writeBytes(path("broken.mid"), QByteArray("MThd garbage"));
    writeBytes(path("broken.wav"), QByteArray("RIFF"));
    player.PlaySnd(path("broken.mid"), QStringLiteral("S2"), true, 0);
    player.PlaySnd(path("broken.wav"), QStringLiteral("S3"), true, 0);
    EXPECT_NE(status("S2").state, ChannelState::Playing);
    EXPECT_EQ(status("S3").state, ChannelState::Closed);
}

// The shipped demo sounds: each one decodes and plays to its end.
TEST_F(SoundDeviceTest, TheDemoSoundsPlayToTheirEnd)
{
    const QDir sounds(QStringLiteral(MIRUNE_DEMO_SOUNDS));
    const struct { const char *file; double minSeconds; } demos[] = {
        {"key_click.wav", 0.02}, {"route_set.wav", 1.0}, {"step_chime.wav", 1.5},
        {"pre_announce.wav", 2.0}, {"jingle.mid", 7.0},
    };
    for (const auto &demo : demos) {
        if (QString::fromLatin1(demo.file).endsWith(u".mid") && !soundFontInstalled())
            continue;
        player.PlaySnd(sounds.filePath(QString::fromLatin1(demo.file)), QStringLiteral("S1"), true, 0);
        const ChannelStatus s = status("S1");
        EXPECT_EQ(s.state, ChannelState::Finished) << demo.file;
        EXPECT_GE(double(s.framesPlayed), demo.minSeconds * kRate) << demo.file;
    }
}
