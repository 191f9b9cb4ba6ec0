// The player's channel rules, on an output that the test drives frame by
// frame, so what each channel holds is checked without a clock.
#include "sound_fixtures.h"
#include "sound/sound_player.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gmock/gmock.h>

using namespace sound;
using namespace soundtest;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::FloatEq;

namespace {

// Stands in for a sound device: no thread asks for frames, so the player's time moves only when a
// test calls pull(). Pulling 48 frames is one millisecond of sound. pull() uses the mixer that
// open() handed over, so open() has to have run first.
class ManualOutput final : public AudioOutput {
public:
    bool open(Mixer &mixer) override
    {
        // The same rate and channel count as the fixtures, so one frame of a file is one frame
        // pulled and the tests can count exactly.
        mixer.setFormat({kRate, 2});
        mixer_ = &mixer;
        return true;
    }
    // The first channel of each frame the device would have received.
    std::vector<float> pull(std::size_t frames)
    {
        // Frames are interleaved pairs: 300 frames need 600 floats, and the left channel sits at
        // the even indexes.
        std::vector<float> out(frames * 2);
        mixer_->mix(out.data(), frames);
        std::vector<float> left;
        for (std::size_t i = 0; i < frames; ++i)
            left.push_back(out[2 * i]);
        return left;
    }

private:
    Mixer *mixer_ = nullptr;
};

class SoundPlayerTest : public ::testing::Test {
protected:
    // Fills the folder with files whose names and contents disagree in chosen ways. Levels come
    // back as value / 32768, so 8192 is heard as 0.25 and 4096 as 0.125; the tests tell sounds
    // apart by these levels and by their sum.
    SoundPlayerTest()
    {
        auto manual = std::make_unique<ManualOutput>();
        // Taken before the move, after which manual is empty. The player owns the output from then
        // on, so this pointer must not be used once the player is gone.
        output = manual.get();
        player = std::make_unique<SoundPlayer>(std::move(manual));
        // 480000 frames, ten seconds: far more than a test pulls, so this sound is still running
        // whenever a test replaces or closes it.
        writeConstantWave(path("long.wav"), 8192, 10 * kRate);
        // This name and the next differ only in case, so the folder must be on a case-sensitive
        // file system.
        writeConstantWave(path("DING.WAV"), 4096, 1000);
        writeConstantWave(path("ding.Wav"), 4096, 1000);
        // Proper wave bytes under names that do not end in .wav. The table below expects both to
        // close the channel, which shows that good wave content alone does not make a file play.
        writeConstantWave(path("tune.midi"), 4096, 1000);
        writeConstantWave(path("ding.mp3"), 4096, 1000);
        // The length is given because the literal holds zero bytes; without it the array would end
        // after five. The 24 are RIFF and a size (8), WAVEfmt and a space (8), and nonsense (8).
        writeBytes(path("broken.wav"), QByteArray("RIFF\x10\0\0\0WAVEfmt nonsense", 24));
        writeShortMidi(path("tune.MID"));
        // A folder with a wave's name: it exists, but there is no file to play.
        QDir(dir.path()).mkdir(QStringLiteral("folder.wav"));
    }
    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }

    // Declared before the player, so it is destroyed after it and the files outlast the player
    // that reads them.
    QTemporaryDir dir;
    ManualOutput *output = nullptr;
    std::unique_ptr<SoundPlayer> player;
};

} // namespace

// Each case starts with a long sound playing on the channel.
TEST_F(SoundPlayerTest, WhatAPathDoesToAPlayingChannel)
{
    // Two kinds of failure are kept apart. A path that names no file leaves the old sound running,
    // while a file that is there but cannot be played closes the channel.
    const struct { const char *file; ChannelState state; SoundType type; bool keepsOldSound; } cases[] = {
        {"", ChannelState::Playing, SoundType::Wave, true},
        {"nothere.wav", ChannelState::Playing, SoundType::Wave, true},
        {"ding.wav", ChannelState::Playing, SoundType::Wave, true}, // only ding.Wav exists
        {"folder.wav", ChannelState::Playing, SoundType::Wave, true},
        {"DING.WAV", ChannelState::Playing, SoundType::Wave, false},
        {"ding.Wav", ChannelState::Playing, SoundType::Wave, false},
        {"tune.midi", ChannelState::Closed, SoundType::None, false},
        {"ding.mp3", ChannelState::Closed, SoundType::None, false},
        {"broken.wav", ChannelState::Closed, SoundType::None, false},
    };
    for (const auto &c : cases) {
        player->PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
        // Moves the old sound to frame 100, which serves as its mark: a kept sound still reports
        // 100 afterwards, while a restarted, replaced or closed one reports 0.
        output->pull(100);
        // A case without a name has to reach the player as an empty path; path() would put the
        // folder in front of it.
        const QString file = *c.file ? path(c.file) : QString();
        player->PlaySnd(file, QStringLiteral("S2"), false, 0);
        const ChannelStatus status = player->channelStatus(QStringLiteral("S2"));
        EXPECT_EQ(status.state, c.state) << c.file;
        EXPECT_EQ(status.type, c.type) << c.file;
        EXPECT_EQ(status.file, c.keepsOldSound ? path("long.wav") : status.state == ChannelState::Closed ? QString() : file)
            << c.file;
        EXPECT_EQ(status.framesPlayed, c.keepsOldSound ? 100u : 0u) << c.file;
    }
}

TEST_F(SoundPlayerTest, MidiFilesPlayAsMidi)
{
    // Without a SoundFont a MIDI file only closes the channel, so there would be nothing to hear.
    if (!soundFontInstalled())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    player->PlaySnd(path("tune.MID"), QStringLiteral("S3"), false, 0);
    ChannelStatus status = player->channelStatus(QStringLiteral("S3"));
    EXPECT_EQ(status.state, ChannelState::Playing);
    EXPECT_EQ(status.type, SoundType::Midi);

    std::vector<float> heard;
    // The limit of 480000 frames, ten seconds, turns a note that never dies away into a failed
    // Finished check below instead of an endless loop.
    while (player->channelStatus(QStringLiteral("S3")).state == ChannelState::Playing && heard.size() < 10u * kRate) {
        const std::vector<float> block = output->pull(512);
        heard.insert(heard.end(), block.begin(), block.end());
    }
    status = player->channelStatus(QStringLiteral("S3"));
    EXPECT_EQ(status.state, ChannelState::Finished);
    // The note lasts half a second; its release follows.
    EXPECT_GE(status.framesPlayed, kRate / 2u);
    // The counters alone would also be met by silence, so some sample has to be clearly above
    // zero.
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](float s) { return std::fabs(s) > 0.01f; }));
}

// A right header is not enough: what FluidSynth cannot play is no sound, so
// the channel closes as for a broken wave file and a synchronous call
// returns at once.
TEST_F(SoundPlayerTest, AMidiFileWithDamagedTracksIsNoSound)
{
    // With no SoundFont every MIDI file closes the channel, so the damage would not be what is
    // tested.
    if (!soundFontInstalled())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    const QByteArray good = soundgen::encodeMidi([] {
        soundgen::MidiSong song;
        song.notes.push_back({0, song.ticksPerQuarter, 0, 69, 110});
        return song;
    }());
    ASSERT_TRUE(good.startsWith("MThd"));
    const qsizetype track = good.indexOf("MTrk");
    ASSERT_GT(track, 0);
    // Five bytes are the end-of-track event with its delta time (00 ff 2f 00) and the last byte of
    // the note's end before it. The length in the track's header still counts them.
    const QByteArray truncated = good.left(good.size() - 5);  // the track ends inside its last event
    // Keeps the MTrk tag and its four length bytes, hence track + 8, and overwrites the rest at
    // equal size, so the stated length is right and only the events are bad.
    const QByteArray garbage = good.left(track + 8) + QByteArray(good.size() - track - 8, '\xFF');
    const QByteArray noTrack = good.left(track);
    for (const auto &[name, bytes] : {std::pair{"truncated.mid", truncated}, std::pair{"garbage.mid", garbage},
                                      std::pair{"notrack.mid", noTrack}}) {
        writeBytes(path(name), bytes);
        player->PlaySnd(path("long.wav"), QStringLiteral("S3"), false, 0);
        // The synchronous form matters: nobody pulls frames during the call, so a wait for the
        // sound's end could not be met by the output.
        player->PlaySnd(path(name), QStringLiteral("S3"), true, 0);
        const ChannelStatus status = player->channelStatus(QStringLiteral("S3"));
        EXPECT_EQ(status.state, ChannelState::Closed) << name;
        // A sound counts as ended only when it has played out; long.wav, cut off here, does not.
        EXPECT_EQ(status.ends, 0u) << name;
    }
    // The same synthesiser still plays a good file afterwards.
    player->PlaySnd(path("tune.MID"), QStringLiteral("S3"), false, 0);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S3")).state, ChannelState::Playing);
}

TEST_F(SoundPlayerTest, AMissingSoundFontPlaysNoMidiButClosesTheChannel)
{
    // This file is never written, so the test needs no installed SoundFont and has no skip.
    player->setSoundFont(path("none.sf2"));
    player->PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
    player->PlaySnd(path("tune.MID"), QStringLiteral("S2"), true, 0);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S2")).state, ChannelState::Closed);
}

TEST_F(SoundPlayerTest, PlayingAgainRestartsTheSoundFromItsBeginning)
{
    writeRampWave(path("ramp.wav"), 1000);
    player->PlaySnd(path("ramp.wav"), QStringLiteral("S1"), false, 0);
    output->pull(300);
    player->PlaySnd(path("ramp.wav"), QStringLiteral("S1"), false, 0);
    // Had the sound gone on from where it was, the first value would be 300 / 32768; the ramp
    // starting at 0 proves the restart.
    EXPECT_THAT(output->pull(3), ElementsAre(FloatEq(0.0f), FloatEq(1.0f / 32768), FloatEq(2.0f / 32768)));
    const ChannelStatus status = player->channelStatus(QStringLiteral("S1"));
    // Both calls count as starts, but the first sound was cut off at frame 300 and so adds no end.
    EXPECT_EQ(status.starts, 2u);
    EXPECT_EQ(status.ends, 0u);
    EXPECT_EQ(status.framesPlayed, 3u);
}

TEST_F(SoundPlayerTest, AFileChangedSinceItLastPlayedPlaysItsNewContent)
{
    writeConstantWave(path("key.wav"), 8192, 100);
    player->PlaySnd(path("key.wav"), QStringLiteral("S1"), false, 0);
    EXPECT_THAT(output->pull(100), Each(FloatEq(0.25f)));
    writeConstantWave(path("key.wav"), 4096, 200);
    player->PlaySnd(path("key.wav"), QStringLiteral("S1"), false, 0);
    EXPECT_THAT(output->pull(200), Each(FloatEq(0.125f)));
}

TEST_F(SoundPlayerTest, AFileReplacedByOneOfTheSameSizeAndTimePlaysItsNewContent)
{
    const QString key = path("key.wav");
    writeConstantWave(key, 8192, 100);
    // Taken before the file is first played, to be put back after the rewrite. Both versions hold
    // 100 frames, so size and time then match and only the content differs.
    const QDateTime stamp = QFileInfo(key).lastModified();
    player->PlaySnd(key, QStringLiteral("S1"), false, 0);
    EXPECT_THAT(output->pull(100), Each(FloatEq(0.25f)));
    writeConstantWave(key, 4096, 100);
    {
        QFile file(key);
        // ReadWrite rather than WriteOnly, which would empty the file just written; setFileTime
        // needs the file open.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // A file system that rounds times could leave a different stamp, and the test would then no
    // longer cover the case it is named for.
    ASSERT_EQ(QFileInfo(key).lastModified(), stamp);
    player->PlaySnd(key, QStringLiteral("S1"), false, 0);
    EXPECT_THAT(output->pull(100), Each(FloatEq(0.125f)));
}

TEST_F(SoundPlayerTest, S2AndS3SoundTogether)
{
    writeConstantWave(path("step.wav"), 8192, 400);
    writeConstantWave(path("tape.wav"), 4096, 200);
    player->PlaySnd(path("step.wav"), QStringLiteral("S2"), false, 0);
    player->PlaySnd(path("tape.wav"), QStringLiteral("S3"), false, 0);
    // Both sounds add up: 0.25 + 0.125. The shorter one ends after these 200 frames and leaves
    // 0.25 for the next block.
    EXPECT_THAT(output->pull(200), Each(FloatEq(0.375f)));
    EXPECT_THAT(output->pull(200), Each(FloatEq(0.25f)));
    // All 400 frames of step.wav have been pulled and the channel still counts as Playing. S3 is
    // Finished because a later pull went past its last frame.
    EXPECT_EQ(player->channelStatus(QStringLiteral("S2")).state, ChannelState::Playing);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S3")).state, ChannelState::Finished);
}

TEST_F(SoundPlayerTest, CloseAllSndClosesEveryChannel)
{
    // Each channel gets a sound first, since a channel that never played would report Closed
    // anyway.
    for (const char *channel : {"S1", "S2", "S3", "S4"})
        player->PlaySnd(path("long.wav"), QString::fromLatin1(channel), false, 0);
    player->CloseAllSnd();
    for (const char *channel : {"S1", "S2", "S3", "S4"})
        EXPECT_EQ(player->channelStatus(QString::fromLatin1(channel)).state, ChannelState::Closed) << channel;
    EXPECT_THAT(output->pull(10), Each(0.0f));
}

TEST_F(SoundPlayerTest, AnUnknownChannelPlaysNothingAndTouchesNoChannel)
{
    player->PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
    player->PlaySnd(path("DING.WAV"), QStringLiteral("S5"), true, 0);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S2")).file, path("long.wav"));
    EXPECT_EQ(player->channelStatus(QStringLiteral("S5")).state, ChannelState::Closed);
}

// The voice's channel: samples in memory, mixed with the chimes; closing it
// (the tape's stop) leaves the chimes playing, and no channel name reaches it.
TEST_F(SoundPlayerTest, TheVoiceMixesWithTheChimesAndClosesAlone)
{
    writeConstantWave(path("step.wav"), 8192, 400);
    player->PlaySnd(path("step.wav"), QStringLiteral("S2"), false, 0);
    const std::uint64_t start =
        player->playSamples(kVoiceChannel, {std::vector<std::int16_t>(300, 4096), kRate}, QStringLiteral("次は"));
    // The returned number is the channel's count of starts, beginning at 1; a refused call returns
    // 0.
    EXPECT_EQ(start, 1u);
    ChannelStatus voice = player->status(kVoiceChannel);
    EXPECT_EQ(voice.state, ChannelState::Playing);
    EXPECT_EQ(voice.type, SoundType::Samples);
    EXPECT_EQ(voice.file, QStringLiteral("次は"));
    EXPECT_THAT(output->pull(100), Each(FloatEq(0.375f)));

    // S5 follows the last chime name, so a name simply turned into an index could land on the
    // voice; its text must be unchanged.
    player->PlaySnd(path("DING.WAV"), QStringLiteral("S5"), false, 0);
    EXPECT_EQ(player->status(kVoiceChannel).file, QStringLiteral("次は"));

    player->closeChannel(kVoiceChannel);
    EXPECT_THAT(output->pull(100), Each(FloatEq(0.25f)));
    EXPECT_EQ(player->status(kVoiceChannel).state, ChannelState::Closed);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S2")).state, ChannelState::Playing);
}

TEST_F(SoundPlayerTest, ANewTextRestartsTheVoiceAndPlaysToItsEnd)
{
    player->playSamples(kVoiceChannel, {std::vector<std::int16_t>(300, 4096), kRate}, QStringLiteral("一"));
    output->pull(100);
    player->playSamples(kVoiceChannel, {std::vector<std::int16_t>(50, 8192), kRate}, QStringLiteral("二"));
    // Sixty frames are pulled from a sound of fifty: the new samples at 0.25, then silence.
    EXPECT_THAT(output->pull(60), ::testing::AllOf(::testing::Contains(FloatEq(0.25f)), ::testing::Contains(0.0f)));
    const ChannelStatus voice = player->status(kVoiceChannel);
    EXPECT_EQ(voice.state, ChannelState::Finished);
    EXPECT_EQ(voice.file, QStringLiteral("二"));
    // One sample is one frame here, and the count stops at the sound's length, not at the 60
    // frames pulled.
    EXPECT_EQ(voice.framesPlayed, 50u);
    EXPECT_EQ(voice.starts, 2u);
    EXPECT_EQ(voice.ends, 1u);
}

TEST_F(SoundPlayerTest, SamplesThatCannotPlayLeaveTheChannelClosed)
{
    player->playSamples(kVoiceChannel, {std::vector<std::int16_t>(300, 4096), kRate}, QStringLiteral("一"));
    // An empty sound is refused, yet it still ends the one before it, so no old text goes on
    // speaking.
    EXPECT_EQ(player->playSamples(kVoiceChannel, {{}, kRate}, QStringLiteral("空")), 0u);
    EXPECT_EQ(player->status(kVoiceChannel).state, ChannelState::Closed);
    // One past the last index, then one below the first: both are refused with 0, and asking for
    // the status of such an index gives Closed.
    EXPECT_EQ(player->playSamples(kMixerChannelCount, {std::vector<std::int16_t>(10, 1), kRate}, QString()), 0u);
    EXPECT_EQ(player->playSamples(-1, {std::vector<std::int16_t>(10, 1), kRate}, QString()), 0u);
    EXPECT_EQ(player->status(kMixerChannelCount).state, ChannelState::Closed);
}

// A song of days (its first event waits 0x0FFFFFFF ticks) is refused as a
// wave too long to hold is: a synchronous call returns at once and the
// channel is closed.
TEST_F(SoundPlayerTest, AMidiSongOfDaysIsNoSound)
{
    if (!soundFontInstalled())
        GTEST_SKIP() << "no General MIDI SoundFont installed";
    soundgen::MidiSong song;
    // 0x0FFFFFFF is the largest delta time a MIDI file can hold, four bytes of seven bits each.
    song.notes.push_back({0x0FFFFFFF, song.ticksPerQuarter, 0, 69, 110});
    writeBytes(path("days.mid"), soundgen::encodeMidi(song));
    player->PlaySnd(path("long.wav"), QStringLiteral("S2"), false, 0);
    player->PlaySnd(path("days.mid"), QStringLiteral("S2"), true, 0);
    EXPECT_EQ(player->channelStatus(QStringLiteral("S2")).state, ChannelState::Closed);
}

// How long a synchronous sound may hold the board: its own length and a
// second, never more than ten minutes.
TEST_F(SoundPlayerTest, ASoundHoldsItsCallerForItsLengthAtMostTenMinutes)
{
    soundgen::MidiSong twenty; // twenty minutes at 120 a minute: 2400 quarters
    // The note starts after 2399 quarters and lasts one; 2400 quarters of half a second are 1200
    // seconds.
    twenty.notes.push_back({2399u * twenty.ticksPerQuarter, twenty.ticksPerQuarter, 0, 69, 110});
    writeBytes(path("twenty.mid"), soundgen::encodeMidi(twenty));
    // For DING.WAV, 1000 frames are 1000 * 1000 / 48000 = 20 whole milliseconds, so the limit is
    // 1020. The twenty-minute song would pass the cap and gets exactly ten minutes.
    const struct { const char *file; std::chrono::milliseconds limit; bool needsSoundFont; } cases[] = {
        {"long.wav", std::chrono::milliseconds(11000), false},
        {"DING.WAV", std::chrono::milliseconds(1000 + 1000 * 1000 / kRate), false},
        {"tune.MID", std::chrono::milliseconds(500 + 1000 + 1000), true}, // the note, the longest tail, the slack
        {"twenty.mid", std::chrono::minutes(10), true},
    };
    for (const auto &c : cases) {
        // Passes over the single case instead of skipping the test, so the wave files are checked
        // on any machine.
        if (c.needsSoundFont && !soundFontInstalled())
            continue;
        // Started without waiting: the limit is worked out from the status, so the test need not
        // sit through the sounds.
        player->PlaySnd(path(c.file), QStringLiteral("S3"), false, 0);
        const ChannelStatus status = player->channelStatus(QStringLiteral("S3"));
        ASSERT_EQ(status.state, ChannelState::Playing) << c.file;
        EXPECT_EQ(player->holdLimit(status), c.limit) << c.file;
    }
}
