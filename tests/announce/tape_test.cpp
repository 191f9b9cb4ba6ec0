// The tape with a recording voice engine and the real sound player on SDL's
// dummy device: what was spoken, and what played on which channel before it.
#include "fake_voice_engine.h"
#include "warning_capture.h"

#include "announce/tape.h"
#include "helperlib/cp932.h"
#include "settings/settings_model.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "wave_writer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>

using namespace announce;
using namespace announcetest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using sound::ChannelState;

namespace {

// Drives the tape through its public calls and checks three outlets: the texts given to the
// Japanese and English engines, the sounds on the player's channels, and the state offered to the
// button group. Fixture helpers write announcement files in a temporary folder and load them by
// route number; the fake engines record calls and let a test decide when a text ends or fails.
// English follows only while the event loop runs, so those tests end the Japanese text and then
// wait. An engine has to be present, by InitTape() or attached later, before anything is spoken.
constexpr int kRate = 48000;

// Starts each test with the "always" sound played synchronously and no engine created; a test
// calls InitTape() itself, so it can change the system name or the settings first.
class TapeTest : public ::testing::Test {
protected:
    TapeTest()
    {
        // 48000 / 20 = 2400 frames, or 50 ms: short enough to wait out in the synchronous tests.
        // long.wav lasts 30 seconds, so it is still playing when a test looks.
        writeWave("always.wav", kRate / 20);
        writeWave("flag1.wav", kRate / 20);
        writeWave("flag2.wav", kRate / 20);
        writeWave("flag3.wav", kRate / 20);
        writeWave("long.wav", 30 * kRate);
        setSounds(true, true);
    }

    QString path(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // FAIL() returns from this function only; the caller goes on, with the failure recorded.
    void writeBytes(const char *name, const QByteArray &bytes) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            FAIL() << "cannot write " << name;
    }
    void writeWave(const char *name, std::size_t frames) const
    {
        // Two channels, so a frame is two samples: 2400 frames need 4800 values.
        writeBytes(name, soundgen::encodeWave(std::vector<std::int16_t>(frames * 2, 4096), kRate, 2));
    }
    void writeTape(int route, const char *utf8) const
    {
        // The literals in the tests are UTF-8, but the files are written in code page 932, so a
        // load also covers the decoding.
        writeBytes(qPrintable(announcementFileName(route)), helperlib::toCp932(QString::fromUtf8(utf8)));
    }
    // always: TapeSoundAlways, else TapeSoundByFlag; sync: TapeSoundSync.
    void setSounds(bool always, bool sync, const char *alwaysFile = "always.wav")
    {
        // Starts from the current settings so that the others keep their values. Each pair of
        // options is set to opposite values, so exactly one of the two is chosen.
        settings::SoundInfo s = model.soundInfo();
        s.TapeSoundAlways = always ? settings::Chosen : settings::NotChosen;
        s.TapeSoundByFlag = always ? settings::NotChosen : settings::Chosen;
        s.TapeSoundSync = sync ? settings::Chosen : settings::NotChosen;
        s.TapeSoundAsync = sync ? settings::NotChosen : settings::Chosen;
        s.TapeSound = path(alwaysFile);
        s.TapeSound1 = path("flag1.wav");
        s.TapeSound2 = path("flag2.wav");
        s.TapeSound3 = path("flag3.wav");
        ASSERT_TRUE(model.setSoundInfo(s));
    }
    // For loads that must succeed. Tests of a refused load write the file and call LoadTapeData
    // themselves, because the ASSERT here would fail them.
    void load(int route, const char *utf8)
    {
        writeTape(route, utf8);
        ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', route));
    }
    // Returns the channel's status at the time of the call, by value. Sounds going forward show on
    // S3, those going back on S2.
    sound::ChannelStatus channel(const char *name) const { return player.channelStatus(QString::fromLatin1(name)); }
    void writeEnglish(int route, const char *utf8) const
    {
        writeBytes(qPrintable(englishAnnouncementFileName(route)), helperlib::toCp932(QString::fromUtf8(utf8)));
    }
    // The English voice, recording into english.
    void withEnglishVoice() { tape.attachEnglishEngine(std::make_unique<FakeVoiceEngine>(english)); }
    // The event loop runs long enough for the tape to hand over a text that
    // is due, several times its watch's interval.
    static void letTheTapeFollow() { QTest::qWait(150); }
    // The Japanese text ends; the English one follows.
    bool japaneseEndsAndEnglishSays(const QStringList &expected)
    {
        // Expects the full list of English texts since the test began, not just the newest one, so
        // a text spoken twice or out of turn fails too. Gives false when the list does not match
        // within five seconds.
        log.finish();
        return QTest::qWaitFor([&] { return english.spoken() == expected; }, 5000);
    }

    QTemporaryDir dir;
    settings::SettingsModel model;
    sound::SoundPlayer player{std::make_unique<sound::SdlAudioOutput>()};
    VoiceLog log;
    VoiceLog english;
    // Read through the lambda at each query, so a test may change it after the tape is built.
    QString osName = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    Tape tape{fakeFactory(log), playOn(player), model, [this] { return osName; }};
};

} // namespace

TEST_F(TapeTest, ForwardStopsAtTheLastRecordAndBackSpeaksTheOneBefore)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,0\r\n二,0,0\r\n三,0,0\r\n");
    // Four presses for three records: the last is refused, so nothing is spoken twice and the
    // position stays at 3.
    for (int i = 0; i < 4; ++i)
        tape.TapeNext();
    EXPECT_THAT(log.spoken(), ElementsAre("一", "二", "三"));
    EXPECT_EQ(tape.GetTapePos(), 3);
    tape.TapeBack();
    EXPECT_THAT(log.spoken(), ElementsAre("一", "二", "三", "二"));
    EXPECT_EQ(tape.GetTapePos(), 2);
}

TEST_F(TapeTest, BackRightAfterALoadSpeaksNothingAndTheNextForwardSpeaksRecordTwo)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,1\r\n二,0,1\r\n三,0,1\r\n");
    // A load leaves the position at 0, before the first record. Going back from there moves to 1
    // in silence, which is why the next press speaks record 2 and record 1 is passed over.
    tape.TapeBack();
    EXPECT_TRUE(log.spoken().isEmpty());
    EXPECT_EQ(tape.GetTapePos(), 1);
    // The records carry flag 1, so a sound played by the refused move would show here.
    EXPECT_EQ(channel("S2").starts, 0u);
    tape.TapeNext();
    EXPECT_THAT(log.spoken(), ElementsAre("二"));
}

TEST_F(TapeTest, ARecordWithStepOneStepsTheBoardAlsoWhenTheMoveIsRefused)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,1,0\r\n二,0,0\r\n三,1,0\r\n");
    // Right after the load, "戻し" stays on record 1, whose Step is 1.
    EXPECT_TRUE(tape.cmdTapeBack_Click());
    EXPECT_FALSE(tape.cmdTapeNext_Click()); // to 二
    EXPECT_TRUE(tape.cmdTapeNext_Click());  // to 三
    EXPECT_TRUE(tape.cmdTapeNext_Click());  // refused at 三: no speech, the board steps again
    EXPECT_THAT(log.spoken(), ElementsAre("二", "三"));
    EXPECT_FALSE(tape.cmdTapeBack_Click()); // to 二
    EXPECT_TRUE(tape.cmdTapeBack_Click());  // onto 一
}

TEST_F(TapeTest, SoundsByFlagPlayOnS3GoingForwardAndNoneForOtherFlags)
{
    setSounds(false, true);
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,1\r\n二,0,2\r\n三,0,3\r\n四,0,4\r\n");
    for (const char *expected : {"flag1.wav", "flag2.wav", "flag3.wav"}) {
        tape.TapeNext();
        const sound::ChannelStatus s3 = channel("S3");
        EXPECT_EQ(s3.file, path(expected));
        // Synchronous: the sound had ended before the text was given.
        EXPECT_EQ(s3.state, ChannelState::Finished) << expected;
    }
    // The channel still shows flag3.wav from the press before, so only the count of starts can
    // tell that flag 4 played nothing.
    const std::uint64_t startsBefore = channel("S3").starts;
    tape.TapeNext();
    EXPECT_EQ(channel("S3").starts, startsBefore);
    EXPECT_THAT(log.spoken(), ElementsAre("一", "二", "三", "四"));
    EXPECT_EQ(channel("S2").starts, 0u);
}

TEST_F(TapeTest, AlwaysPlaysTheOneSoundForwardButTheFlagsSoundGoingBack)
{
    setSounds(true, true);
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,2\r\n二,0,0\r\n三,0,3\r\n");
    tape.TapeNext();
    tape.TapeNext();
    tape.TapeNext();
    // The flags are 2, 0 and 3, yes all three presses play the one sound, flag 0 included.
    EXPECT_EQ(channel("S3").file, path("always.wav"));
    EXPECT_EQ(channel("S3").starts, 3u);
    tape.TapeBack(); // onto 二, flag 0: no sound
    EXPECT_EQ(channel("S2").starts, 0u);
    tape.TapeBack(); // onto 一, flag 2
    EXPECT_EQ(channel("S2").file, path("flag2.wav"));
    EXPECT_EQ(channel("S2").state, ChannelState::Finished);
    // Sounds going back leave the forward channel as it was.
    EXPECT_EQ(channel("S3").starts, 3u);
    EXPECT_THAT(log.spoken(), ElementsAre("一", "二", "三", "二", "一"));
}

TEST_F(TapeTest, WithoutSyncTheTextStartsWhileTheSoundPlays)
{
    setSounds(true, false, "long.wav");
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,0\r\n");
    tape.TapeNext();
    // With sync on, the press would return only after the sound had ended; a channel still playing
    // shows that the text did not wait.
    EXPECT_EQ(channel("S3").state, ChannelState::Playing);
    EXPECT_THAT(log.spoken(), ElementsAre("一"));
}

TEST_F(TapeTest, ANewFileReplacesTheOldOneWhole)
{
    ASSERT_TRUE(tape.InitTape());
    // Five records followed by two: if any of the old ones survived, the third press below would
    // speak "c".
    load(5, "a,0,0\r\nb,0,0\r\nc,0,0\r\nd,0,0\r\ne,0,0\r\n");
    tape.TapeNext();
    load(2, "甲,0,0\r\n乙,0,0\r\n");
    EXPECT_EQ(tape.GetTapeCount(), 2);
    EXPECT_EQ(tape.GetTapePos(), 0);
    for (int i = 0; i < 3; ++i)
        tape.TapeNext();
    EXPECT_THAT(log.spoken(), ElementsAre("a", "甲", "乙"));
}

TEST_F(TapeTest, TheGroupFollowsTheEngineAndTheLoads)
{
    // The fields are the caption, whether the group is enabled and whether its buttons are. An
    // engine turns on the first two, a loaded route the third.
    EXPECT_EQ(tape.groupState(), (TapeGroupState{kTapeUnusableCaption, false, false}));
    ASSERT_TRUE(tape.InitTape());
    EXPECT_EQ(tape.groupState(), (TapeGroupState{kTapeUsableCaption, true, false}));
    load(7, "一,1,1\r\n");
    EXPECT_EQ(tape.groupState(), (TapeGroupState{kTapeUsableCaption, true, true}));

    // A route without a file: the group is disabled and no text of the last
    // route is left to speak.
    EXPECT_FALSE(tape.LoadTapeData(dir.path() + u'/', 8));
    // A failed load turns off the group but leaves the buttons' own state from route 7, so the
    // last field is still true.
    EXPECT_EQ(tape.groupState(), (TapeGroupState{kTapeUsableCaption, false, true}));
    EXPECT_EQ(tape.GetTapeCount(), 0);
    tape.TapeNext();
    EXPECT_TRUE(log.spoken().isEmpty());
    EXPECT_EQ(tape.GetTapePos(), 0);

    // A file without records is refused just as a missing one is.
    writeTape(9, "");
    EXPECT_FALSE(tape.LoadTapeData(dir.path() + u'/', 9));
    EXPECT_FALSE(tape.groupState().groupEnabled);
    load(7, "一,1,1\r\n");
    EXPECT_TRUE(tape.groupState().groupEnabled);
}

TEST_F(TapeTest, WithoutAnEngineTheGroupStaysDisabled)
{
    // The factory runs but yields no engine. Loading does not depend on the engine, so the records
    // are read, yet group and buttons stay off.
    Tape silent([] { return std::unique_ptr<VoiceEngine>(); }, playOn(player), model, [this] { return osName; });
    EXPECT_FALSE(silent.InitTape());
    EXPECT_FALSE(silent.TapeAvailable());
    writeTape(1, "一,1,1\r\n");
    EXPECT_TRUE(silent.LoadTapeData(dir.path() + u'/', 1));
    EXPECT_EQ(silent.groupState(), (TapeGroupState{kTapeUnusableCaption, false, false}));
}

TEST_F(TapeTest, AnEngineThatArrivesLaterMakesTheGroupUsable)
{
    Tape late({}, playOn(player), model, [this] { return osName; });
    EXPECT_FALSE(late.InitTape());
    // Attaching no engine is allowed and leaves the group unusable.
    late.attachEngine(nullptr);
    EXPECT_EQ(late.groupState(), (TapeGroupState{kTapeUnusableCaption, false, false}));
    late.attachEngine(std::make_unique<FakeVoiceEngine>(log));
    EXPECT_EQ(late.groupState(), (TapeGroupState{kTapeUsableCaption, true, false}));

    // A route loaded before the engine came: its buttons are usable at once.
    Tape loaded({}, playOn(player), model, [this] { return osName; });
    loaded.InitTape();
    writeTape(1, "一,1,1\r\n");
    EXPECT_TRUE(loaded.LoadTapeData(dir.path() + u'/', 1));
    // The records loaded before are kept, so the buttons come on without another load and the
    // first press speaks record 1.
    loaded.attachEngine(std::make_unique<FakeVoiceEngine>(log));
    EXPECT_EQ(loaded.groupState(), (TapeGroupState{kTapeUsableCaption, true, true}));
    loaded.TapeNext();
    EXPECT_THAT(log.spoken(), ElementsAre("一"));
}

TEST_F(TapeTest, OnTheRefusingSystemNoEngineIsCreatedAndNothingLoads)
{
    osName = QStringLiteral("Windows Vista");
    EXPECT_FALSE(tape.InitTape());
    // The system is checked before the factory is called, so no engine is made even for a moment.
    EXPECT_EQ(log.created, 0);
    writeTape(1, "一,1,1\r\n");
    // Unlike a tape that merely lacks an engine, this one refuses the file as well and keeps no
    // records.
    EXPECT_FALSE(tape.LoadTapeData(dir.path() + u'/', 1));
    EXPECT_EQ(tape.GetTapeCount(), 0);
    EXPECT_EQ(tape.groupState().caption, kTapeUnusableCaption);
}

TEST_F(TapeTest, SpeakingCutsOffTheLastTextAndAFailedStateStopsAgain)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,0\r\n二,0,0\r\n");
    tape.SpeakTape(1);
    // Makes the engine report failure right after the next text is given. That adds a stop after
    // 二; record 3 does not exist and adds no call, and the last stop is StopTape's own.
    log.stateAfterSpeak = kVoiceFailed;
    tape.SpeakTape(2);
    tape.SpeakTape(3);
    tape.StopTape();
    EXPECT_THAT(log.calls, ElementsAre("stop", "speak:一", "stop", "speak:二", "stop", "stop"));
}

TEST_F(TapeTest, ReleaseLetsTheEngineGo)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,0,0\r\n");
    tape.ReleaseTape();
    EXPECT_TRUE(log.released);
    EXPECT_FALSE(tape.TapeAvailable());
    // The record is still due, but without an engine the press stays silent.
    tape.TapeNext();
    EXPECT_TRUE(log.spoken().isEmpty());
}

TEST_F(TapeTest, StepAndFlagAreZeroOutsideTheRecords)
{
    ASSERT_TRUE(tape.InitTape());
    load(1, "一,1,3\r\n二,-2,2\r\n");
    // Records count from 1, so 0, 3 and -1 lie outside the two loaded. A negative Step such as -2
    // is handed out unchanged.
    const struct { int i; qint16 step; qint16 flag; } cases[] = {{0, 0, 0}, {1, 1, 3}, {2, -2, 2}, {3, 0, 0}, {-1, 0, 0}};
    for (const auto &c : cases) {
        EXPECT_EQ(tape.GetTapeStep(c.i), c.step) << c.i;
        EXPECT_EQ(tape.GetTapeFlag(c.i), c.flag) << c.i;
    }
}

TEST_F(TapeTest, TheEnglishRecordFollowsOnceTheJapaneseOneHasEnded)
{
    // Sounds go by flag here, so the English record's flag 3 would play on S3 if it were used; the
    // Japanese flags are all 0.
    setSounds(false, true);
    ASSERT_TRUE(tape.InitTape());
    withEnglishVoice();
    // Records are matched by position, so the empty one has to stay in the file to keep "Last
    // stop" beside the third Japanese text. The file is written before the load, which reads both.
    writeEnglish(3, "\"The next stop is Hommachi.\",0,0\r\n\"\",0,0\r\nLast stop,1,3\r\n");
    load(3, "次は本町,0,0\r\n次は中町,1,0\r\n終点,0,0\r\n");
    EXPECT_TRUE(tape.hasEnglish());

    EXPECT_FALSE(tape.cmdTapeNext_Click());
    letTheTapeFollow();
    EXPECT_TRUE(english.spoken().isEmpty()) << "English while the Japanese is still spoken";
    EXPECT_TRUE(japaneseEndsAndEnglishSays({"The next stop is Hommachi."}));

    // An empty English record says nothing; the board steps with the
    // Japanese record.
    EXPECT_TRUE(tape.cmdTapeNext_Click());
    log.finish();
    letTheTapeFollow();
    EXPECT_THAT(english.spoken(), ElementsAre("The next stop is Hommachi."));

    // The English record's Step and Flag play no part.
    EXPECT_FALSE(tape.cmdTapeNext_Click());
    EXPECT_TRUE(japaneseEndsAndEnglishSays({"The next stop is Hommachi.", "Last stop"}));
    EXPECT_EQ(channel("S3").starts, 0u);
    EXPECT_THAT(log.spoken(), ElementsAre("次は本町", "次は中町", "終点"));

    // Going back speaks the English of the record gone back to.
    tape.TapeBack();
    // Two presses without the first text ending: the tape lands on record 1, and only that
    // record's English is due when the Japanese ends.
    tape.TapeBack();
    EXPECT_TRUE(japaneseEndsAndEnglishSays({"The next stop is Hommachi.", "Last stop", "The next stop is Hommachi."}));
}

TEST_F(TapeTest, StopSilencesBothVoicesAndANewPressCutsTheEnglish)
{
    ASSERT_TRUE(tape.InitTape());
    withEnglishVoice();
    writeEnglish(4, "One,0,0\r\nTwo,0,0\r\nThree,0,0\r\n");
    load(4, "一,0,0\r\n二,0,0\r\n三,0,0\r\n");

    // "■" while the Japanese speaks: its English is never said.
    tape.TapeNext();
    tape.StopTape();
    EXPECT_EQ(log.calls.back(), QStringLiteral("stop"));
    letTheTapeFollow();
    // Not even a stop reaches the English engine, as it was never given a text.
    EXPECT_TRUE(english.calls.isEmpty());

    // "■" while the English speaks.
    tape.TapeNext();
    ASSERT_TRUE(japaneseEndsAndEnglishSays({"Two"}));
    tape.StopTape();
    // Position 1 was used up by the stopped press, so this one speaks record 2, and the stop
    // button then cuts its English exactly once.
    EXPECT_THAT(english.calls, ElementsAre("speak:Two", "stop"));

    // A new press while the English speaks: it stops before the next
    // Japanese text starts.
    tape.TapeNext();
    ASSERT_TRUE(japaneseEndsAndEnglishSays({"Two", "Three"}));
    tape.TapeBack();
    EXPECT_EQ(english.calls.back(), QStringLiteral("stop"));
    EXPECT_EQ(log.calls.back(), QStringLiteral("speak:二"));

    // A new press while the English is still due: the older one is dropped.
    tape.TapeNext();
    // Going back made "Two" due, but its Japanese was cut off by this press. Only "Three" is
    // added, now for the second time.
    EXPECT_TRUE(japaneseEndsAndEnglishSays({"Two", "Three", "Three"}));
    EXPECT_THAT(log.spoken(), ElementsAre("一", "二", "三", "二", "三"));
}

TEST_F(TapeTest, AJapaneseTextThatFailsTakesItsEnglishWithIt)
{
    ASSERT_TRUE(tape.InitTape());
    withEnglishVoice();
    writeEnglish(5, "One,0,0\r\nTwo,0,0\r\n");
    load(5, "一,0,0\r\n二,0,0\r\n");
    // Covers both moments of failure: the first text fails as soon as it is given, the second
    // starts well and fails while speaking. Neither counts as an ending, so no English becomes
    // due.
    log.stateAfterSpeak = kVoiceFailed;
    tape.TapeNext();
    log.stateAfterSpeak = kVoiceSpeaking;
    tape.TapeNext();
    log.state = kVoiceFailed; // fails half way, after its first sentence
    letTheTapeFollow();
    EXPECT_TRUE(english.calls.isEmpty());
}

// Whatever the English file is, the Japanese tape runs as without it.
TEST_F(TapeTest, AMissingShortOrDamagedEnglishFileChangesNothingForTheJapanese)
{
    // A shorter file is valid: records beyond its end just have no English. One bad line discards
    // the whole file, so even the good "One" is not spoken. An empty file brings a warning, a
    // missing one does not.
    const struct {
        const char *name;
        const char *english; // nullptr: no file
        QStringList spoken;
        bool warned;
    } cases[] = {
        {"no file", nullptr, {}, false},
        {"shorter", "One,0,0\r\n", {"One"}, false},
        {"a line that is no record", "One,0,0\r\nTwo,x,0\r\nThree,0,0\r\n", {}, true},
        {"empty", "", {}, true},
    };
    int route = 10;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VoiceLog ja;
        VoiceLog en;
        Tape bilingual(fakeFactory(ja), playOn(player), model, [this] { return osName; });
        ASSERT_TRUE(bilingual.InitTape());
        bilingual.attachEnglishEngine(std::make_unique<FakeVoiceEngine>(en));
        // A route of its own for each row, starting at 11, so that no row finds the English file
        // of an earlier one.
        ++route;
        writeTape(route, "一,1,0\r\n二,1,0\r\n三,0,0\r\n");
        if (c.english)
            writeEnglish(route, c.english);
        // Set up before the load so that its warning is caught, and kept through the presses, so a
        // second warning at any later point would break the count.
        WarningCapture capture;
        ASSERT_TRUE(bilingual.LoadTapeData(dir.path() + u'/', route));
        EXPECT_EQ(bilingual.groupState(), (TapeGroupState{kTapeUsableCaption, true, true}));
        EXPECT_EQ(bilingual.GetTapeCount(), 3);
        // The expected results are the Steps 1, 1 and 0 of the Japanese records, the same in each
        // row.
        for (bool steps : {true, true, false}) {
            EXPECT_EQ(bilingual.cmdTapeNext_Click(), steps);
            // Ending the text and letting the event loop run gives any English a chance to be
            // spoken before the next press would cut it off.
            ja.finish();
            letTheTapeFollow();
        }
        EXPECT_THAT(ja.spoken(), ElementsAre("一", "二", "三"));
        EXPECT_EQ(en.spoken(), c.spoken);
        EXPECT_EQ(capture.warnings.size(), c.warned ? 1 : 0);
        if (c.warned) {
            // The warning has to name the English file, so that the damaged file can be found.
            EXPECT_THAT(capture.warnings.join(u'\n').toStdString(),
                        HasSubstr(englishAnnouncementFileName(route).toStdString()));
        }
    }
}

TEST_F(TapeTest, WithoutAnEnglishVoiceTheJapaneseSpeaksAlone)
{
    ASSERT_TRUE(tape.InitTape());
    writeEnglish(6, "One,0,0\r\n");
    load(6, "一,0,0\r\n");
    tape.TapeNext();
    log.finish();
    letTheTapeFollow();
    EXPECT_THAT(log.spoken(), ElementsAre("一"));

    // A route loaded after one with English, without English of its own.
    withEnglishVoice();
    // Route 6 left "One" as the English of record 1. If the load did not clear it, the voice
    // attached just now would speak it after 七.
    load(7, "七,0,0\r\n");
    EXPECT_FALSE(tape.hasEnglish());
    tape.TapeNext();
    log.finish();
    letTheTapeFollow();
    EXPECT_TRUE(english.calls.isEmpty());
}
