// The player on SDL's dummy device, which takes frames at the real rate:
// a synchronous call must come back only after its channel has finished.
#include "sound/sdl_audio_output.h"
#include "sound_fixtures.h"
#include "sound/sound_player.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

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

// While nothing sounds the device is paused and the mixer is not called at
// all; the next sound resumes it and plays whole.
TEST_F(SoundDeviceTest, TheMixerRestsWhileNothingSounds)
{
    writeConstantWave(path("click.wav"), 8192, kRate / 50);
    player.PlaySnd(path("click.wav"), QStringLiteral("S1"), true, 0);
    ASSERT_EQ(status("S1").state, ChannelState::Finished);
    const std::uint64_t pulls = player.mixerPulls();
    ASSERT_GT(pulls, 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // twenty device buffers
    EXPECT_EQ(player.mixerPulls(), pulls);

    player.PlaySnd(path("click.wav"), QStringLiteral("S2"), true, 0);
    EXPECT_EQ(status("S2").state, ChannelState::Finished);
    EXPECT_EQ(status("S2").framesPlayed, kRate / 50u);
    const std::uint64_t after = player.mixerPulls();
    EXPECT_GT(after, pulls);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(player.mixerPulls(), after);
}

// After a quiet spell the device is let go, since even paused SDL wakes its
// thread for every buffer; the next sound takes it again and plays whole.
TEST_F(SoundDeviceTest, AfterAQuietSpellTheDeviceIsClosedAndTheNextSoundOpensIt)
{
    // The synchronous sound has ended when PlaySnd returns: the quiet spell
    // is long enough that a loaded machine still finds the device open then.
    auto output = std::make_unique<SdlAudioOutput>(std::chrono::milliseconds(500));
    SdlAudioOutput &sdl = *output;
    SoundPlayer quiet(std::move(output));
    writeConstantWave(path("click.wav"), 8192, kRate / 50);
    quiet.PlaySnd(path("click.wav"), QStringLiteral("S1"), true, 0);
    EXPECT_TRUE(sdl.deviceOpen());
    for (int i = 0; i < 400 && sdl.deviceOpen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(sdl.deviceOpen());

    quiet.PlaySnd(path("click.wav"), QStringLiteral("S2"), true, 0);
    const ChannelStatus s2 = quiet.channelStatus(QStringLiteral("S2"));
    EXPECT_EQ(s2.state, ChannelState::Finished);
    EXPECT_EQ(s2.framesPlayed, kRate / 50u);
}

// A sound made while the device is closed that then fails to start leaves
// the device to close again.
TEST_F(SoundDeviceTest, ASoundThatFailsAfterTheQuietLeavesTheDeviceToCloseAgain)
{
    auto output = std::make_unique<SdlAudioOutput>(std::chrono::milliseconds(50));
    SdlAudioOutput &sdl = *output;
    SoundPlayer quiet(std::move(output));
    writeConstantWave(path("click.wav"), 8192, kRate / 50);
    writeBytes(path("broken.wav"), QByteArray("RIFF"));
    quiet.PlaySnd(path("click.wav"), QStringLiteral("S1"), true, 0);
    for (int i = 0; i < 400 && sdl.deviceOpen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_FALSE(sdl.deviceOpen());
    quiet.PlaySnd(path("broken.wav"), QStringLiteral("S1"), true, 0);
    for (int i = 0; i < 400 && sdl.deviceOpen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(sdl.deviceOpen());
}

// A live recording's tap gets every buffer the device plays, in order and
// without gaps, and keeps the device running through silence.
TEST_F(SoundDeviceTest, ATapHearsTheLiveMixAndKeepsTheDeviceRunning)
{
    MixTap tap(256, 8192);
    player.setMixTap(&tap);
    writeConstantWave(path("chime.wav"), 8192, kRate / 10);
    player.PlaySnd(path("chime.wav"), QStringLiteral("S2"), true, 0);
    ASSERT_EQ(status("S2").state, ChannelState::Finished);

    std::size_t chimeFrames = 0;
    std::uint64_t nextFrame = 0;
    bool contiguous = true;
    MixTap::Block block;
    for (int silentBlocks = 0; silentBlocks < 3 && tap.pop(block, std::chrono::seconds(2));) {
        contiguous = contiguous && block.firstFrame == nextFrame;
        nextFrame = block.firstFrame + block.samples.size() / 2;
        const auto chime = std::count(block.samples.begin(), block.samples.end(), 0.25f);
        chimeFrames += static_cast<std::size_t>(chime) / 2;
        silentBlocks = chime == 0 && chimeFrames > 0 ? silentBlocks + 1 : 0;
    }
    player.setMixTap(nullptr);
    EXPECT_TRUE(contiguous);
    EXPECT_EQ(chimeFrames, kRate / 10u);
    EXPECT_EQ(tap.dropped(), 0u);
}

// SDL would catch SIGINT and SIGTERM for itself when its audio starts, and
// the program would no longer end on Ctrl-C, a logout or a service manager.
TEST_F(SoundDeviceTest, StartingTheDeviceLeavesTheQuitSignalsAsTheyWere)
{
    for (const int signal : {SIGINT, SIGTERM})
        std::signal(signal, SIG_DFL);
    writeConstantWave(path("click.wav"), 8192, kRate / 100);
    player.PlaySnd(path("click.wav"), QStringLiteral("S1"), true, 0);
    ASSERT_EQ(status("S1").state, ChannelState::Finished);
    for (const int signal : {SIGINT, SIGTERM}) {
        struct sigaction now {};
        ASSERT_EQ(sigaction(signal, nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, SIG_DFL) << "signal " << signal;
    }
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
