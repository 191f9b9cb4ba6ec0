// The encoder's files as FFmpeg reads them back: streams, sizes, rates,
// lengths, pictures, sound, the same bytes for the same input, and no file
// under the final name when writing fails.
#include "media_probe.h"
#include "record/video_encoder.h"
#include "scoped_tmpfs.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The test sounds are made at this rate and the files must report it. It divides evenly by the
// frame rates used here, giving 1600 samples per channel for a frame at 30 and 800 at 60.
constexpr int kRate = 48000;

// A frame of one colour with a white square that moves with the frame number,
// so every frame differs.
QImage testFrame(QSize size, int n, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // The square moves four pixels a frame and wraps before it would leave the picture; at width
    // 64 it is back at 0 after 12 frames. The max keeps the divisor above zero for images of 16
    // pixels or narrower.
    const int x = (n * 4) % std::max(1, size.width() - 16);
    for (int y = 8; y < 24 && y < size.height(); ++y)
        for (int i = x; i < x + 16 && i < size.width(); ++i)
            image.setPixel(i, y, qRgb(255, 255, 255));
    return image;
}

// One frame's share of a sine: a tone for the first half second, silence after.
std::vector<float> testSound(int frame, int fps, double frequency)
{
    // A frame rate that doesn't divide kRate would lose the remainder here, and the sound would
    // fall behind the pictures.
    const int count = kRate / fps;
    std::vector<float> samples(std::size_t(count) * 2);
    for (int i = 0; i < count; ++i) {
        // Time runs on from the start of the video, so the sine continues without a jump from one
        // frame to the next. At 30 fps frame 15 starts at sample 24000, exactly 0.5 s, and is the
        // first silent one.
        const double t = double(frame * count + i) / kRate;
        const float v = t < 0.5 ? float(0.5 * std::sin(2 * M_PI * frequency * t)) : 0.0f;
        samples[std::size_t(2 * i)] = v;
        samples[std::size_t(2 * i + 1)] = v;
    }
    return samples;
}

// Feeds each picture with the sound of the same 1/fps second and stops at the first failure,
// leaving the reason in the caller's encoder. The result of close counts too, since a file is not
// finished before it.
bool writeVideo(record::VideoEncoder &encoder, const QString &path, QSize size, int fps, int frames)
{
    if (!encoder.open(path, size.width(), size.height(), fps))
        return false;
    for (int n = 0; n < frames; ++n) {
        const std::vector<float> sound = testSound(n, fps, 1000);
        // addAudio takes a count of stereo frames, not of floats, hence the halved size.
        if (!encoder.addFrame(testFrame(size, n, QColor(200, 40, 40)))
            || !encoder.addAudio(sound.data(), sound.size() / 2))
            return false;
    }
    return encoder.close();
}

// Empty when the file can't be opened. Two unreadable files would therefore compare equal, so the
// test that compares two digests first checks that one isn't empty.
QByteArray digest(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

struct Container {
    const char *name;
    const char *videoCodec;
    const char *audioCodec;
    QSize size;
    QSize stored; // the even size the file holds
    int fps;
};

class EncoderFormats : public testing::TestWithParam<Container> {};

TEST_P(EncoderFormats, FileHoldsBothStreamsAtTheAskedSizeRateAndLength)
{
    const Container c = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(c.name));
    record::VideoEncoder encoder;
    // fps * 2 frames make two seconds at either rate.
    ASSERT_TRUE(writeVideo(encoder, path, c.size, c.fps, c.fps * 2)) << qPrintable(encoder.errorString());
    // After a successful close only the final name may remain.
    EXPECT_FALSE(QFile::exists(record::temporaryVideoPath(path)));

    const recordtest::MediaFacts facts = recordtest::probe(path);
    ASSERT_TRUE(facts.ok);
    EXPECT_EQ(facts.video.codec, QString::fromLatin1(c.videoCodec));
    EXPECT_EQ(facts.video.pixelFormat, QStringLiteral("yuv420p"));
    EXPECT_EQ(QSize(facts.video.width, facts.video.height), c.stored);
    EXPECT_DOUBLE_EQ(facts.video.frameRate, c.fps);
    // The frames are counted by decoding, so one dropped or doubled by the encoder shows here.
    EXPECT_EQ(facts.videoFrames, c.fps * 2);
    EXPECT_EQ(facts.audio.codec, QString::fromLatin1(c.audioCodec));
    EXPECT_EQ(facts.audio.sampleRate, kRate);
    EXPECT_EQ(facts.audio.channels, 2);
    // Audio is coded in whole packets, 1024 samples or about 21 ms in AAC, so the end needn't fall
    // on exactly 2 s.
    EXPECT_NEAR(facts.duration, 2.0, 0.05);

    // The picture: the frame's colour, and the odd last column repeated.
    const QImage first = recordtest::frameAt(path, 0);
    ASSERT_FALSE(first.isNull());
    // Both points lie below the white square, which covers rows 8 to 23. The second is in the last
    // stored column: for a source 599 wide that is column 599, which exists only through the
    // padding.
    for (const QPoint p : {QPoint(c.size.width() / 2, c.size.height() - 4), QPoint(c.stored.width() - 1, 40)}) {
        const QColor seen = first.pixelColor(p);
        // The margin of 12 allows for the conversion to YUV and back and for lossy coding.
        EXPECT_NEAR(seen.red(), 200, 12) << p.x() << "," << p.y();
        EXPECT_NEAR(seen.green(), 40, 12);
        EXPECT_NEAR(seen.blue(), 40, 12);
    }

    // The sound: the tone in the first half second, silence after it.
    const std::vector<float> sound = recordtest::decodeAudio(path);
    // The windows keep away from the start and from the switch at 0.5 s, where lossy audio coding
    // smears the edges.
    EXPECT_GT(recordtest::toneShare(sound, 1000, 0.1, 0.4), 0.9);
    EXPECT_NEAR(recordtest::level(sound, 0.1, 0.4), 0.5 / std::sqrt(2.0), 0.03);
    EXPECT_LT(recordtest::level(sound, 0.7, 1.9), 0.005);
}

// The sizes cover an odd width, both sides even, and both sides odd; the second case also has an
// upper-case extension. Tests are named by index because the file names contain dots, which
// GoogleTest doesn't allow in test names.
INSTANTIATE_TEST_SUITE_P(
    Containers, EncoderFormats,
    testing::Values(Container{"board.mp4", "h264", "aac", {599, 410}, {600, 410}, 30},
                    Container{"board.MP4", "h264", "aac", {1198, 820}, {1198, 820}, 60},
                    Container{"board.webm", "vp9", "opus", {599, 411}, {600, 412}, 30}),
    [](const testing::TestParamInfo<Container> &param) { return std::to_string(param.index); });

TEST(Encoder, SameFramesAndSamplesGiveTheSameBytes)
{
    QTemporaryDir dir;
    for (const char *name : {"a.mp4", "a.webm"}) {
        record::VideoEncoder first;
        record::VideoEncoder second;
        const QString one = dir.filePath(QStringLiteral("1") + QString::fromLatin1(name));
        const QString two = dir.filePath(QStringLiteral("2") + QString::fromLatin1(name));
        // 45 frames last 1.5 s, so the compared files hold both the tone and the silence after it.
        ASSERT_TRUE(writeVideo(first, one, {320, 240}, 30, 45));
        ASSERT_TRUE(writeVideo(second, two, {320, 240}, 30, 45));
        EXPECT_FALSE(digest(one).isEmpty());
        EXPECT_EQ(digest(one), digest(two)) << name;
    }
}

TEST(Encoder, AFrameDrawnAtTwiceThePixelRatioIsEncodedPixelForPixel)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hidpi.mp4"));
    QImage frame(200, 100, QImage::Format_RGB32);
    frame.fill(Qt::black);
    // White only in the bottom-right quarter of the pixels.
    for (int y = 50; y < 100; ++y)
        for (int x = 100; x < 200; ++x)
            frame.setPixel(x, y, qRgb(255, 255, 255));
    // The image now counts as 100 by 50 in logical units while still holding 200 by 100 pixels,
    // the size given to open.
    frame.setDevicePixelRatio(2);
    record::VideoEncoder encoder;
    ASSERT_TRUE(encoder.open(path, 200, 100, 30));
    ASSERT_TRUE(encoder.addFrame(frame));
    ASSERT_TRUE(encoder.close());
    const QImage seen = recordtest::frameAt(path, 0);
    // Each wrong scaling fails a check. Enlarging the top-left quarter to the full picture would
    // turn (170, 80) black; shrinking the image into that quarter would move the white to columns
    // 50 to 99 and rows 25 to 49, which takes in (70, 40).
    EXPECT_GT(qGray(seen.pixel(170, 80)), 230);
    EXPECT_LT(qGray(seen.pixel(30, 20)), 25);
    EXPECT_LT(qGray(seen.pixel(70, 40)), 25);
}

TEST(Encoder, ReplacesAnOlderFileOnlyWhenTheNewOneIsComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("run.mp4"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("older video");
    old.close();

    record::VideoEncoder abandoned;
    // Opening must leave the older video alone: the new data goes to a temporary file, whose
    // presence is checked before abandon removes it.
    ASSERT_TRUE(abandoned.open(path, 64, 64, 30));
    ASSERT_TRUE(abandoned.addFrame(testFrame({64, 64}, 0, Qt::blue)));
    EXPECT_TRUE(QFile::exists(abandoned.temporaryPath()));
    abandoned.abandon();
    EXPECT_FALSE(QFile::exists(record::temporaryVideoPath(path)));
    EXPECT_EQ(digest(path), QCryptographicHash::hash("older video", QCryptographicHash::Sha256));

    record::VideoEncoder complete;
    ASSERT_TRUE(writeVideo(complete, path, {64, 64}, 30, 10));
    // The older content is no video, so ten decoded frames prove that it was replaced.
    EXPECT_EQ(recordtest::probe(path).videoFrames, 10);
}

TEST(Encoder, AFolderThatIsMissingOrAFileSaysSoAndLeavesNothing)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    // The first path has a parent that doesn't exist, the second a parent that is a plain file.
    for (const QString &path : {dir.filePath(QStringLiteral("missing/run.mp4")), dir.filePath(QStringLiteral("plain/run.mp4"))}) {
        record::VideoEncoder encoder;
        EXPECT_FALSE(encoder.open(path, 64, 64, 30));
        EXPECT_TRUE(encoder.errorString().contains(QStringLiteral("run.mp4"))) << qPrintable(encoder.errorString());
        // After a failed open, the later calls must report failure as well.
        EXPECT_FALSE(encoder.addFrame(testFrame({64, 64}, 0, Qt::blue)));
        EXPECT_FALSE(encoder.close());
    }
    // Hidden entries are listed too, so that a leftover temporary file whose name starts with a
    // dot would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("plain")});
}

TEST(Encoder, AReadOnlyFolderIsRefusedWithItsReason)
{
    recordtest::ScopedTmpfs folder(QStringLiteral("ro,size=64k"));
    if (!folder.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const QString path = folder.filePath(QStringLiteral("run.mp4"));
    record::VideoEncoder encoder;
    // The refusal must come from open, before any frame is handed over.
    EXPECT_FALSE(encoder.open(path, 64, 64, 30));
    EXPECT_TRUE(encoder.errorString().contains(QStringLiteral("読み取り専用"))) << qPrintable(encoder.errorString());
    EXPECT_TRUE(folder.entries().isEmpty());
}

TEST(Encoder, AFullDiskFailsTheRecordingAndLeavesNoFile)
{
    recordtest::ScopedTmpfs folder(QStringLiteral("size=64k"));
    if (!folder.mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root)";
    const QString path = folder.filePath(QStringLiteral("run.mp4"));
    record::VideoEncoder encoder;
    ASSERT_TRUE(encoder.open(path, 320, 240, 30));
    bool failed = false;
    // Moving noise does not compress: 64 KiB fill within a few dozen frames.
    for (int n = 0; n < 600 && !failed; ++n) {
        QImage noise(320, 240, QImage::Format_RGB32);
        // Each frame gets its own seed, and the unsigned arithmetic wraps, so the noise is the
        // same on every run.
        quint32 seed = quint32(n) * 2654435761u;
        for (int y = 0; y < 240; ++y)
            for (int x = 0; x < 320; ++x)
                noise.setPixel(x, y, (seed = seed * 1664525u + 1013904223u) >> 8);
        // The encoder may hold frames back before writing them, so the full disk can show up some
        // frames late.
        failed = !encoder.addFrame(noise);
    }
    // close stands first so that it runs even when a frame has already failed; with the operands
    // swapped, || would skip it.
    failed = !encoder.close() || failed;
    EXPECT_TRUE(failed);
    // The reason must still be readable after close.
    EXPECT_TRUE(encoder.errorString().contains(QStringLiteral("空き"))) << qPrintable(encoder.errorString());
    EXPECT_TRUE(folder.entries().isEmpty()) << qPrintable(folder.entries().join(QLatin1Char(' ')));
}

} // namespace
