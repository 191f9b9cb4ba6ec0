// The voice engine's parts that meet the outside: the voice settings file,
// the check of a running speech service, and runs of the real Qt engine
// on a speech service of the test's own.
#include "private_speech_service.h"

#include "announce/qt_voice_engine.h"
#include "announce/speech_service_probe.h"
#include "announce/tape.h"
#include "announce/voice_adjust_dialog.h"
#include "announce/voice_engine_starter.h"
#include "announce/voice_settings.h"
#include "helperlib/cp932.h"
#include "settings/settings_model.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QSlider>
#include <QLocalSocket>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>

using namespace announce;

namespace {

// Sets SPEECHD_ADDRESS for one test.
class SpeechAddress {
public:
    explicit SpeechAddress(const QString &socket) : previous_(qgetenv("SPEECHD_ADDRESS"))
    {
        qputenv("SPEECHD_ADDRESS", ("unix_socket:" + socket).toLocal8Bit());
    }
    ~SpeechAddress()
    {
        if (previous_.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", previous_);
    }

private:
    QByteArray previous_;
};

// A service on its own thread that takes connections and, when told to,
// answers the first line as speech-dispatcher does.
class StandInService {
public:
    StandInService(const QString &path, bool answers)
        : thread_(QThread::create([this, path, answers] { serve(path, answers); }))
    {
        thread_->start();
        while (!listening_)
            QThread::msleep(5);
    }
    ~StandInService()
    {
        stop_ = true;
        thread_->wait();
    }

private:
    void serve(const QString &path, bool answers)
    {
        QLocalServer server;
        server.listen(path);
        listening_ = true;
        QLocalSocket *client = nullptr;
        while (!stop_) {
            if (!client && server.waitForNewConnection(20))
                client = server.nextPendingConnection();
            if (client && client->waitForReadyRead(20) && answers && client->canReadLine()) {
                client->readLine();
                client->write("208 OK CLIENT NAME SET\r\n");
                client->waitForBytesWritten(100);
            }
        }
    }

    std::atomic<bool> listening_ = false;
    std::atomic<bool> stop_ = false;
    std::unique_ptr<QThread> thread_;
};

} // namespace

TEST(VoiceSettings, KeepsTheChoiceAndMendsValuesOutOfRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/mirune/voice.ini"));
    EXPECT_EQ(readVoiceChoice(path), VoiceChoice());

    const VoiceChoice choice{QStringLiteral("speechd"), QStringLiteral("ja_JP"), QStringLiteral("Japanese+female2"),
                             -0.3, 0.5, 0.25};
    ASSERT_TRUE(writeVoiceChoice(path, choice));
    EXPECT_EQ(readVoiceChoice(path), choice);

    QSettings file(path, QSettings::IniFormat);
    file.setValue(QStringLiteral("voice/rate"), 3.0);
    file.setValue(QStringLiteral("voice/volume"), QStringLiteral("loud"));
    file.sync();
    VoiceChoice mended = choice;
    mended.rate = VoiceChoice().rate;
    mended.volume = VoiceChoice().volume;
    EXPECT_EQ(readVoiceChoice(path), mended);

    // A folder where the file should go: nothing is written.
    QDir(dir.path()).mkpath(QStringLiteral("blocked/voice.ini"));
    EXPECT_FALSE(writeVoiceChoice(dir.filePath(QStringLiteral("blocked/voice.ini")), choice));
}

TEST(SpeechServiceProbe, FindsTheSocketTheClientLibraryUses)
{
    {
        SpeechAddress address(QStringLiteral("/tmp/x/speechd.sock"));
        EXPECT_EQ(speechServiceSocket(), QStringLiteral("/tmp/x/speechd.sock"));
    }
    {
        SpeechAddress address{QString()};
        qputenv("SPEECHD_ADDRESS", "inet_socket:127.0.0.1:6560");
        EXPECT_EQ(speechServiceSocket(), QString());
        qunsetenv("SPEECHD_ADDRESS");
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", "/run/user/1000");
        EXPECT_EQ(speechServiceSocket(), QStringLiteral("/run/user/1000/speech-dispatcher/speechd.sock"));
        if (runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
}

TEST(SpeechServiceProbe, OnlyAServiceThatTakesTheCallButNeverAnswersFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("speechd.sock"));
    SpeechAddress address(path);
    EXPECT_TRUE(speechServiceAnswers(200)); // nobody listens: a fresh service will be started
    {
        StandInService wedged(path, false);
        EXPECT_FALSE(speechServiceAnswers(200));
    }
    {
        StandInService alive(path, true);
        EXPECT_TRUE(speechServiceAnswers(2000));
    }
}

// A speech service of the test's own and, with withEngine, the Qt engine on
// it; the test is skipped where this machine has neither.
class RealVoice : public ::testing::Test {
protected:
    // From logLevel 4 on, the service's log counts the texts it speaks.
    void start(bool withEngine, int logLevel = 1)
    {
        QString why;
        if (!service.start(&why, logLevel))
            GTEST_SKIP() << why.toStdString();
        if (!withEngine)
            return;
        engine = QtVoiceEngine::create(path);
        if (!engine)
            GTEST_SKIP() << "no text-to-speech engine with a voice on this machine";
    }

    announcetest::PrivateSpeechService service;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("voice.ini"));
    std::unique_ptr<QtVoiceEngine> engine;
};

TEST_F(RealVoice, SpeaksOnARealServiceAndStopsOnDemand)
{
    start(true);
    if (IsSkipped())
        return;
    const QList<VoiceEntry> voices = engine->voices();
    ASSERT_FALSE(voices.isEmpty());
    // espeak-ng has a Japanese voice: it is listed first and chosen.
    EXPECT_TRUE(voices.front().locale.startsWith(QStringLiteral("ja")));
    EXPECT_EQ(engine->choice().locale, voices.front().locale);
    EXPECT_EQ(engine->state(), kVoiceReady);

    engine->speak(QStringLiteral("つぎは、しゅうてん、しらはまターミナルです。"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->state() == kVoiceSpeaking; }, 10000));
    engine->stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return engine->state() == kVoiceReady; }, 10000));

    settings::SettingsModel model;
    Tape tape([&] { return std::unique_ptr<VoiceEngine>(QtVoiceEngine::create(path)); }, {}, model);
    EXPECT_TRUE(tape.InitTape());
    EXPECT_EQ(tape.groupState().caption, kTapeUsableCaption);

    // Started on a thread of its own, the engine speaks on this one.
    std::unique_ptr<VoiceEngine> started;
    bool handed = false;
    VoiceEngineStarter starter;
    starter.start([&](std::unique_ptr<VoiceEngine> e) { started = std::move(e), handed = true; }, path);
    ASSERT_TRUE(QTest::qWaitFor([&] { return handed; }, 20000));
    ASSERT_TRUE(started);
    started->speak(QStringLiteral("つぎは、ほんまちです。"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return started->state() == kVoiceSpeaking; }, 10000));
    started->stop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return started->state() == kVoiceReady; }, 10000));
}

// A stalled service (stopped with SIGSTOP) answers nothing; the calls of the
// user-interface thread must return all the same.
TEST_F(RealVoice, AStalledServiceHoldsUpNoCall)
{
    start(true);
    if (IsSkipped())
        return;
    service.pause();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 3; ++i) {
        engine->stop();
        engine->speak(QStringLiteral("つぎは、しゅうてんです。"));
        (void)engine->state();
    }
    // A call that waits for the service would wait for ever.
    EXPECT_LT(clock.elapsed(), 1000);
    service.resume();
}

// The service stalls, dies and comes back: the tape group reads
// "音合使用不可" meanwhile and speaks again once it is back.
TEST_F(RealVoice, TheTapeFollowsTheServiceGoingAndComingBack)
{
    start(true);
    if (IsSkipped())
        return;
    settings::SettingsModel model;
    Tape tape({}, {}, model);
    tape.attachEngine(std::move(engine));
    ASSERT_EQ(tape.groupState().caption, kTapeUsableCaption);
    const auto captionBecomes = [&](const QString &caption) {
        return QTest::qWaitFor([&] { return tape.groupState().caption == caption; }, 15000);
    };

    service.pause();
    EXPECT_TRUE(captionBecomes(kTapeUnusableCaption)) << "a stalled service";
    EXPECT_FALSE(tape.groupState().groupEnabled);
    service.resume();
    EXPECT_TRUE(captionBecomes(kTapeUsableCaption)) << "the stalled service answers again";

    service.stop();
    EXPECT_TRUE(captionBecomes(kTapeUnusableCaption)) << "a service that died";
    QString why;
    ASSERT_TRUE(service.start(&why, 4)) << why.toStdString();
    EXPECT_TRUE(captionBecomes(kTapeUsableCaption)) << "a new service";
    EXPECT_TRUE(tape.groupState().groupEnabled);
    // And the engine speaks on the new service.
    QFile file(dir.filePath(QStringLiteral("1tp.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("tsugiwa,0,0\r\n");
    file.close();
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 1));
    tape.TapeNext();
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.textsSpoken() > 0; }, 10000));
}

TEST_F(RealVoice, AStarterGoingBeforeTheEngineIsReadyLeavesNothingBehind)
{
    start(false);
    if (IsSkipped())
        return;
    bool handed = false;
    {
        VoiceEngineStarter starter;
        starter.start([&](std::unique_ptr<VoiceEngine>) { handed = true; }, path);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(handed);
}

TEST_F(RealVoice, TheAdjustDialogsOkKeepsTheChoiceInTheFileCancelGoesBack)
{
    start(true);
    if (IsSkipped())
        return;
    const VoiceChoice before = engine->choice();
    {
        VoiceAdjustDialog dialog(*engine);
        auto *voices = dialog.findChild<QComboBox *>(QStringLiteral("cboVoice"));
        ASSERT_TRUE(voices);
        ASSERT_GT(voices->count(), 1);
        EXPECT_TRUE(voices->itemText(0).contains(QStringLiteral("日本語")));
        dialog.findChild<QSlider *>(QStringLiteral("sldVoiceRate"))->setValue(5);
        // Heard at once, before OK.
        EXPECT_DOUBLE_EQ(engine->choice().rate, 0.5);
        dialog.reject();
    }
    EXPECT_EQ(engine->choice(), before);
    EXPECT_FALSE(QFile::exists(path));
    {
        VoiceAdjustDialog dialog(*engine);
        dialog.findChild<QSlider *>(QStringLiteral("sldVoicePitch"))->setValue(-3);
        dialog.findChild<QComboBox *>(QStringLiteral("cboVoice"))->setCurrentIndex(1);
        dialog.accept();
    }
    const VoiceChoice kept = readVoiceChoice(path);
    EXPECT_DOUBLE_EQ(kept.pitch, -0.3);
    EXPECT_EQ(kept, engine->choice());
    EXPECT_NE(kept.voice, before.voice);
    // The next start takes the stored voice.
    const std::unique_ptr<QtVoiceEngine> again = QtVoiceEngine::create(path);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->choice(), kept);
}

// Both voices on the service: the Japanese record through the engine with
// espeak-ng's Japanese voice, then the English one through espeak-ng's
// English, never over each other, and "■" silences the English.
TEST_F(RealVoice, TheEnglishVoiceFollowsTheJapaneseOnTheService)
{
    start(true, 4);
    if (IsSkipped())
        return;
    std::unique_ptr<QtVoiceEngine> english = QtVoiceEngine::createEnglish();
    if (!english)
        GTEST_SKIP() << "no English voice on the speech service";
    EXPECT_TRUE(english->choice().locale.startsWith(QStringLiteral("en_"))) << english->choice().locale.toStdString();
    const QtVoiceEngine *ja = engine.get();
    const QtVoiceEngine *en = english.get();

    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    write(QStringLiteral("3tp.csv"), helperlib::toCp932(QStringLiteral("つぎは、ほんまちです。,0,0\r\n")));
    write(QStringLiteral("3tp_en.csv"), "The next stop is Hommachi.,0,0\r\n");
    settings::SettingsModel model;
    Tape tape({}, {}, model);
    tape.attachEngine(std::move(engine));
    tape.attachEnglishEngine(std::move(english));
    ASSERT_TRUE(tape.LoadTapeData(dir.path() + u'/', 3));

    // The synthesiser is given the English text only once the service has
    // reported the Japanese one spoken.
    tape.TapeNext();
    bool overlapped = false;
    const bool both = QTest::qWaitFor(
        [&] {
            const int texts = service.textsSpoken();
            overlapped = overlapped || (texts >= 2 && ja->state() == kVoiceSpeaking);
            return texts >= 2;
        },
        20000);
    ASSERT_TRUE(both) << "the synthesiser was given " << service.textsSpoken() << " texts";
    EXPECT_FALSE(overlapped) << "English while the Japanese was spoken";
    EXPECT_EQ(service.textsCutOff(), 0) << "the Japanese text was cut off";
    EXPECT_EQ(en->state(), kVoiceSpeaking);
    tape.StopTape();
    EXPECT_TRUE(QTest::qWaitFor([&] { return en->state() == kVoiceReady; }, 10000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return service.textsCutOff() > 0; }, 10000)) << "■ left the English speaking";
}
