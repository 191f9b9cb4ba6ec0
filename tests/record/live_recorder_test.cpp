// Recording while the program runs: the pictures and the mixer's sound at a
// steady frame rate, frames the encoder has no time for dropped and counted
// while the file keeps its rate, and a file that fails ending the recording.
#include "media_probe.h"
#include "record/live_recorder.h"
#include "scoped_tmpfs.h"
#include "sound/audio_output.h"
#include "sound/mixer.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "wave_writer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace {

constexpr int kFps = 30;

QString writeTone(const QString &path, double frequency, double seconds)
{
    std::vector<std::int16_t> samples;
    for (int i = 0; i < int(48000 * seconds); ++i)
        samples.insert(samples.end(), 2, std::int16_t(12000 * std::sin(2 * M_PI * frequency * i / 48000)));
    QFile file(path);
    const QByteArray bytes = soundgen::encodeWave(samples, 48000, 2);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("tone fixture");
    return path;
}

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage noise(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = (seed = seed * 1664525u + 1013904223u) >> 8;
    }
    return image;
}

// A sound device that gave another rate than the one asked for, as a card
// running at 44.1 kHz does: it pulls the mixer's frames in real time.
class DeviceAt final : public sound::AudioOutput {
public:
    explicit DeviceAt(int rate) : rate_(rate) {}
    ~DeviceAt() override
    {
        running_ = false;
        if (thread_.joinable())
            thread_.join();
    }
    bool open(sound::Mixer &mixer) override
    {
        mixer.setFormat({rate_, 2});
        thread_ = std::thread([this, &mixer] {
            const std::size_t frames = std::size_t(rate_) / 100;
            std::vector<float> buffer(frames * 2);
            auto next = std::chrono::steady_clock::now();
            while (running_) {
                mixer.mix(buffer.data(), frames);
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
            }
        });
        return true;
    }

private:
    const int rate_;
    std::atomic<bool> running_ = true;
    std::thread thread_;
};

// Records for about ms; seconds: how long it really ran, start to stop.
record::LiveRecordingResult runFor(record::LiveRecorder &recorder, const QString &path, int ms, double *seconds = nullptr)
{
    QSignalSpy finished(&recorder, &record::LiveRecorder::finished);
    QString error;
    QElapsedTimer ran;
    ran.start();
    if (!recorder.start(path, kFps, &error))
        ADD_FAILURE() << qPrintable(error);
    QTest::qWait(ms);
    if (seconds)
        *seconds = double(ran.elapsed()) / 1000;
    recorder.stop();
    return finished.size() == 1 ? finished.front().front().value<record::LiveRecordingResult>()
                                : record::LiveRecordingResult{};
}

TEST(LiveRecorder, RecordsThePicturesAndTheMixedSoundInStep)
{
    qRegisterMetaType<record::LiveRecordingResult>();
    QTemporaryDir dir;
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    bool red = true;
    record::LiveRecorder recorder([&red] { return solid({320, 240}, red ? Qt::red : Qt::blue); }, player);
    const QString tone = writeTone(dir.filePath(QStringLiteral("tone.wav")), 880, 0.5);
    const QString video = dir.filePath(QStringLiteral("live.mp4"));
    QTimer::singleShot(300, [&] { player.PlaySnd(tone, QStringLiteral("S1"), false, 0); });
    QTimer::singleShot(1200, [&] { red = false; });
    double seconds = 0;
    const record::LiveRecordingResult result = runFor(recorder, video, 2000, &seconds);
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_EQ(result.path, video);

    const recordtest::MediaFacts facts = recordtest::probe(video);
    EXPECT_EQ(facts.videoFrames, result.frames);
    // A loaded machine may start or stop the wall clock's reading a little
    // apart from the recording; broken timestamps are off by far more.
    EXPECT_NEAR(facts.duration, seconds, 0.5);
    // A steady rate: as many pictures as the time takes, sound as long.
    EXPECT_NEAR(double(facts.videoFrames), facts.duration * kFps, 1.5);
    EXPECT_GT(qRed(recordtest::frameAt(video, 0.5).pixel(160, 120)), 200);
    EXPECT_GT(qBlue(recordtest::frameAt(video, facts.duration - 0.2).pixel(160, 120)), 200);
    const std::vector<float> sound = recordtest::decodeAudio(video);
    // The tone sounds for half a second from about 0.3 s, and not before.
    double loudest = 0;
    for (double t = 0.2; t < 1.2; t += 0.05)
        loudest = std::max(loudest, recordtest::toneShare(sound, 880, t, t + 0.1));
    EXPECT_GT(loudest, 0.9);
    EXPECT_LT(recordtest::level(sound, 0.0, 0.15), 0.002);
    EXPECT_LT(recordtest::level(sound, 1.3, facts.duration), 0.002);
}

// Taken as 48 kHz, the device's 44.1 kHz sound would play 9 % fast and high:
// the tone would sound at 958 Hz and end before the picture changes.
TEST(LiveRecorder, TheSoundKeepsItsPitchAndLengthAtTheDevicesRate)
{
    qRegisterMetaType<record::LiveRecordingResult>();
    QTemporaryDir dir;
    sound::SoundPlayer player(std::make_unique<DeviceAt>(44100));
    record::LiveRecorder recorder([] { return solid({160, 120}, Qt::red); }, player);
    const QString tone = writeTone(dir.filePath(QStringLiteral("tone.wav")), 880, 1.0);
    const QString video = dir.filePath(QStringLiteral("device.mp4"));
    QTimer::singleShot(200, [&] { player.PlaySnd(tone, QStringLiteral("S1"), false, 0); });
    const record::LiveRecordingResult result = runFor(recorder, video, 2000);
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    const std::vector<float> sound = recordtest::decodeAudio(video);
    const recordtest::MediaFacts facts = recordtest::probe(video);
    // Find the tone's start, then check its pitch all through the second.
    double start = -1;
    for (double t = 0; t < 1.0 && start < 0; t += 0.02)
        if (recordtest::toneShare(sound, 880, t, t + 0.05) > 0.5)
            start = t;
    ASSERT_GE(start, 0) << "no 880 Hz tone in the first second";
    EXPECT_GT(recordtest::toneShare(sound, 880, start + 0.1, start + 0.9), 0.9);
    EXPECT_LT(recordtest::toneShare(sound, 958, start + 0.1, start + 0.9), 0.1);
    // Still sounding just before its second is over, silent after it.
    EXPECT_GT(recordtest::level(sound, start + 0.85, start + 0.95), 0.05);
    EXPECT_LT(recordtest::level(sound, start + 1.15, facts.duration), 0.002);
}

TEST(LiveRecorder, FramesTheEncoderCannotKeepUpWithAreDroppedAndTheRateKept)
{
    QTemporaryDir dir;
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    quint32 seed = 1;
    // Full-HD noise: far more than one encoder thread codes 30 times a second.
    record::LiveRecorder recorder([&seed] { return noise({1920, 1080}, ++seed); }, player);
    const QString video = dir.filePath(QStringLiteral("busy.mp4"));
    double seconds = 0;
    const record::LiveRecordingResult result = runFor(recorder, video, 2000, &seconds);
    ASSERT_TRUE(result.ok) << qPrintable(result.error);
    EXPECT_GT(result.droppedFrames, 0);
    const recordtest::MediaFacts facts = recordtest::probe(video);
    EXPECT_NEAR(double(facts.videoFrames), facts.duration * kFps, 1.5);
    // As long as the recording ran, the dropped frames shown by the one before.
    EXPECT_NEAR(facts.duration, seconds, 0.5);
}

TEST(LiveRecorder, AFolderThatIsMissingIsRefusedAtTheStart)
{
    QTemporaryDir dir;
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    record::LiveRecorder recorder([] { return solid({64, 64}, Qt::green); }, player);
    QString error;
    EXPECT_FALSE(recorder.start(dir.filePath(QStringLiteral("gone/live.mp4")), kFps, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("ファイルやフォルダーがありません"))) << qPrintable(error);
    EXPECT_FALSE(recorder.isRecording());
}

TEST(LiveRecorder, AFullDiskEndsTheRecordingByItselfAndLeavesNoFile)
{
    qRegisterMetaType<record::LiveRecordingResult>();
    recordtest::ScopedTmpfs disk(QStringLiteral("size=64k"));
    if (!disk.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    quint32 seed = 7;
    record::LiveRecorder recorder([&seed] { return noise({320, 240}, ++seed); }, player);
    QSignalSpy finished(&recorder, &record::LiveRecorder::finished);
    QString error;
    ASSERT_TRUE(recorder.start(disk.filePath(QStringLiteral("live.mp4")), kFps, &error)) << qPrintable(error);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_FALSE(recorder.isRecording());
    const auto result = finished.front().front().value<record::LiveRecordingResult>();
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("ディスクに空きがありません"))) << qPrintable(result.error);
    EXPECT_TRUE(disk.entries().isEmpty()) << qPrintable(disk.entries().join(QLatin1Char(' ')));
}

} // namespace
