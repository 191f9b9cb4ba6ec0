// The Open JTalk voice on the tape, through the program's own mixer: with a
// mixer the test pulls buffer by buffer, and on SDL's dummy device where a
// synchronous pre-announcement sound has to play out first.
#include "fake_voice_engine.h"
#include "open_jtalk_fixture.h"
#include "wave_writer.h"

#include "announce/open_jtalk_engine.h"
#include "announce/tape.h"
#include "announce/voice_adjust_dialog.h"
#include "announce/voice_engine_switch.h"
#include "helperlib/cp932.h"
#include "settings/settings_model.h"
#include "sound/offline_output.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace announce;

namespace {

// An output without a device: the test pulls each buffer of the mix.
constexpr std::size_t kBuffer = 1024; // frames, what SDL asks for at a time

// Waits as the program waits, with the event loop running.
void waitPainting(const std::function<bool()> &done)
{
    EXPECT_TRUE(QTest::qWaitFor(done, 10000)) << "the render did not end";
}

class OpenJTalkOnTheTape : public ::testing::Test {
protected:
    void SetUp() override
    {
        setup = announcetest::openJTalkOrWhy(why);
        if (!setup)
            GTEST_SKIP() << why;
    }
    void writeTape(const QString &utf8)
    {
        QFile file(dir.filePath(QStringLiteral("5tp.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(helperlib::toCp932(utf8));
    }
    // The largest sample of the next buffer of the mix.
    float nextBufferPeak()
    {
        std::vector<float> out(kBuffer * 2);
        output->pull(out.data(), kBuffer);
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::abs(v));
        return peak;
    }
    std::unique_ptr<VoiceEngine> engineOn(sound::SoundPlayer &on)
    {
        return std::make_unique<OpenJTalkEngine>(*setup, on, waitPainting, VoiceChoice{},
                                                 dir.filePath(QStringLiteral("voice.ini")));
    }

    std::string why;
    std::optional<OpenJTalkSetup> setup;
    QTemporaryDir dir;
    settings::SettingsModel model;
    std::unique_ptr<sound::OfflineOutput> ownOutput = std::make_unique<sound::OfflineOutput>();
    sound::OfflineOutput *output = ownOutput.get();  // pulled by the test
    sound::SoundPlayer player{std::move(ownOutput)};
};

TEST_F(OpenJTalkOnTheTape, StopSilencesTheNextBufferAndANewTextCutsTheOld)
{
    writeTape(QStringLiteral("次は、市役所前です。お降りの方はお知らせください。,0,0\r\n次は、終点、港町です。,0,0\r\n"));
    Tape tape([&] { return engineOn(player); }, {}, model);
    ASSERT_TRUE(tape.InitTape());
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 5));

    tape.TapeNext();
    sound::ChannelStatus voice = player.status(sound::kVoiceChannel);
    EXPECT_EQ(voice.state, sound::ChannelState::Playing);
    EXPECT_EQ(voice.file, QStringLiteral("次は、市役所前です。お降りの方はお知らせください。"));
    EXPECT_GT(nextBufferPeak(), 0.01f);

    // A second "送り" while the first text speaks: the second replaces it.
    tape.TapeNext();
    voice = player.status(sound::kVoiceChannel);
    EXPECT_EQ(voice.starts, 2u);
    EXPECT_EQ(voice.ends, 0u);
    EXPECT_EQ(voice.file, QStringLiteral("次は、終点、港町です。"));
    EXPECT_GT(nextBufferPeak(), 0.01f);

    tape.StopTape();
    EXPECT_EQ(nextBufferPeak(), 0.0f);
    EXPECT_EQ(player.status(sound::kVoiceChannel).state, sound::ChannelState::Closed);
}

TEST_F(OpenJTalkOnTheTape, TheNextRecordsAreRenderedAheadAndSpokenToTheirEnd)
{
    writeTape(QStringLiteral("次は、市役所前です。,0,0\r\n次は、県立港総合病院前です。,0,0\r\n"));
    auto engine = std::make_unique<OpenJTalkEngine>(*setup, player, waitPainting, VoiceChoice{},
                                                    dir.filePath(QStringLiteral("voice.ini")));
    const OpenJTalkEngine &seen = *engine;
    Tape tape({}, {}, model);
    tape.attachEngine(std::move(engine));
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 5));
    // Loading asked for record 1, the one the first "送り" speaks.
    EXPECT_EQ(seen.renders().rendersStarted(), 1);
    tape.TapeNext();
    // Speaking record 1 asked for record 2.
    EXPECT_EQ(seen.renders().rendersStarted(), 2);

    std::uint64_t frames = 0;
    while (player.status(sound::kVoiceChannel).state == sound::ChannelState::Playing && frames < 48000 * 20) {
        nextBufferPeak();
        frames += kBuffer;
    }
    const sound::ChannelStatus voice = player.status(sound::kVoiceChannel);
    EXPECT_EQ(voice.ends, 1u);
    // 「つぎは、しやくしょまえです」 at the mixer's 48 kHz.
    EXPECT_GT(voice.framesPlayed, 48000u);
    EXPECT_LT(voice.framesPlayed, 48000u * 5);
    EXPECT_EQ(seen.state(), kVoiceReady);
}

// The English text waits for the Japanese voice's channel to play to its
// end, also through the pause between two sentences.
TEST_F(OpenJTalkOnTheTape, TheEnglishTextWaitsForTheLastJapaneseSentence)
{
    writeTape(QStringLiteral("次は、市役所前です。お降りの方はお知らせください。,0,0\r\n"));
    {
        QFile file(dir.filePath(QStringLiteral("5tp_en.csv")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("The next stop is City Hall.,0,0\r\n");
    }
    announcetest::VoiceLog english;
    Tape tape([&] { return engineOn(player); }, {}, model);
    ASSERT_TRUE(tape.InitTape());
    tape.attachEnglishEngine(std::make_unique<announcetest::FakeVoiceEngine>(english));
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 5));

    tape.TapeNext();
    bool early = false;
    for (int i = 0; i < 1000 && player.status(sound::kVoiceChannel).ends < 2; ++i) {
        nextBufferPeak();
        // Only the test pulls the mixer, so the Japanese cannot end during
        // the wait: English asked for in it is early unless the buffer just
        // pulled was the last.
        const bool japaneseOver = player.status(sound::kVoiceChannel).ends >= 2;
        QTest::qWait(3); // the engine's and the tape's watches run
        early = early || (!japaneseOver && !english.calls.isEmpty());
    }
    ASSERT_EQ(player.status(sound::kVoiceChannel).ends, 2u) << "two sentences, each played to its end";
    EXPECT_FALSE(early) << "English before the Japanese had ended";
    EXPECT_TRUE(QTest::qWaitFor([&] { return english.spoken() == QStringList{"The next stop is City Hall."}; }, 5000));
}

TEST_F(OpenJTalkOnTheTape, ASynchronousSoundBeforeTheTextPlaysToItsEndFirst)
{
    const QString chime = dir.filePath(QStringLiteral("chime.wav"));
    {
        QFile file(chime);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(soundgen::encodeWave(std::vector<std::int16_t>(48000 / 4 * 2, 4096), 48000, 2));
    }
    settings::SoundInfo sounds = model.soundInfo();
    sounds.TapeSoundAlways = settings::Chosen;
    sounds.TapeSoundByFlag = settings::NotChosen;
    sounds.TapeSoundSync = settings::Chosen;
    sounds.TapeSoundAsync = settings::NotChosen;
    sounds.TapeSound = chime;
    ASSERT_TRUE(model.setSoundInfo(sounds));
    writeTape(QStringLiteral("次は、市役所前です。,0,0\r\n"));

    sound::SoundPlayer device{std::make_unique<sound::SdlAudioOutput>()};
    sound::ChannelStatus chimeWhenDone;
    sound::ChannelStatus voiceWhenChimeDone;
    Tape tape([&] { return engineOn(device); },
              [&](const QString &file, const QString &channel, bool sync) {
                  device.PlaySnd(file, channel, sync, 0);
                  chimeWhenDone = device.channelStatus(channel);
                  voiceWhenChimeDone = device.status(sound::kVoiceChannel);
              },
              model);
    ASSERT_TRUE(tape.InitTape());
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 5));
    tape.TapeNext();
    EXPECT_EQ(chimeWhenDone.ends, 1u);
    EXPECT_EQ(voiceWhenChimeDone.starts, 0u);
    EXPECT_EQ(device.status(sound::kVoiceChannel).starts, 1u);
}

} // namespace

namespace {

TEST_F(OpenJTalkOnTheTape, TheAdjustDialogOffersTheVoicesListensAndKeepsTheChoice)
{
    const QString settingsPath = dir.filePath(QStringLiteral("voice.ini"));
    VoiceEngineSwitch voice(std::make_unique<OpenJTalkEngine>(*setup, player, waitPainting, VoiceChoice{}, settingsPath),
                            {kOpenJTalkEngineName, QStringLiteral("absent")},
                            [](const VoiceChoice &) { return nullptr; });
    VoiceAdjustDialog dialog(voice);
    auto *engines = dialog.findChild<QComboBox *>(QStringLiteral("cboVoiceEngine"));
    auto *voices = dialog.findChild<QComboBox *>(QStringLiteral("cboVoice"));
    ASSERT_TRUE(engines && voices);
    EXPECT_EQ(engines->currentData().toString(), kOpenJTalkEngineName);
    ASSERT_GE(voices->count(), 5);
    EXPECT_EQ(voices->itemText(0), QStringLiteral("メイ（ふつう）"));
    EXPECT_EQ(voices->currentIndex(), 0);

    // An engine that does not start leaves the voice as it was.
    engines->setCurrentIndex(1);
    EXPECT_EQ(voice.choice().engine, kOpenJTalkEngineName);
    EXPECT_EQ(engines->currentData().toString(), kOpenJTalkEngineName);

    voices->setCurrentIndex(1);
    dialog.findChild<QSlider *>(QStringLiteral("sldVoiceRate"))->setValue(3);
    EXPECT_EQ(voice.choice().voice, QStringLiteral("mei_happy"));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("cmdVoiceSample")), Qt::LeftButton);
    const sound::ChannelStatus sample = player.status(sound::kVoiceChannel);
    EXPECT_EQ(sample.state, sound::ChannelState::Playing);
    EXPECT_EQ(sample.file, kVoiceSampleText);

    dialog.accept();
    EXPECT_EQ(player.status(sound::kVoiceChannel).state, sound::ChannelState::Closed);
    const VoiceChoice kept = readVoiceChoice(settingsPath);
    EXPECT_EQ(kept.engine, kOpenJTalkEngineName);
    EXPECT_EQ(kept.voice, QStringLiteral("mei_happy"));
    EXPECT_DOUBLE_EQ(kept.rate, 0.3);
    // The next start speaks with it.
    const OpenJTalkEngine again(*setup, player, waitPainting, readVoiceChoice(settingsPath), settingsPath);
    EXPECT_EQ(again.choice(), kept);
    EXPECT_EQ(again.style().voicePath, setup->voices.at(1).path);
}

} // namespace

namespace {

// Pulls the mix with the event loop running until the voice channel has
// played `ends` sounds to their end, or 20 seconds of sound.
void playUntilEnded(sound::OfflineOutput &output, sound::SoundPlayer &player, std::uint64_t ends)
{
    std::vector<float> out(kBuffer * 2);
    for (int i = 0; i < 48000 * 20 / int(kBuffer) && player.status(sound::kVoiceChannel).ends < ends; ++i) {
        output.pull(out.data(), kBuffer);
        QTest::qWait(1);
    }
}

TEST_F(OpenJTalkOnTheTape, EachSentenceFollowsTheOneBeforeAndStopEndsTheRest)
{
    const QString text = QStringLiteral("次は、市役所前です。おおりの方はお知らせください。");
    OpenJTalkEngine engine(*setup, player, waitPainting, VoiceChoice{}, dir.filePath(QStringLiteral("voice.ini")));
    engine.speak(text);
    EXPECT_EQ(engine.state(), kVoiceSpeaking);
    playUntilEnded(*output, player, 2);
    sound::ChannelStatus voice = player.status(sound::kVoiceChannel);
    EXPECT_EQ(voice.starts, 2u);
    EXPECT_EQ(voice.ends, 2u);
    EXPECT_EQ(voice.file, text);
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine.state() == kVoiceReady; }, 1000));

    // Stopped within the first sentence: the second never starts.
    engine.speak(text);
    nextBufferPeak();
    engine.stop();
    QTest::qWait(200);
    voice = player.status(sound::kVoiceChannel);
    EXPECT_EQ(voice.starts, 3u);
    EXPECT_EQ(voice.state, sound::ChannelState::Closed);
    EXPECT_EQ(engine.state(), kVoiceReady);
}

} // namespace
