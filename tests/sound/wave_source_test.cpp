// Wave files of the common layouts come out as stereo float at the device
// rate, whole: no frames lost at the end, the level kept.
#include "sound/wave_source.h"
#include "sound_fixtures.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace sound;

namespace {

// A wave file whose every sample has the same bytes.
QByteArray constantWave(int tag, int bits, int rate, int channels, std::size_t frames, QByteArray sample)
{
    // Writes as many bytes as the value's type has, so the casts at the calls below fix the width
    // of each header field.
    const auto put = [](QByteArray &out, auto value) {
        char raw[sizeof value];
        qToLittleEndian(value, raw);
        out.append(raw, sizeof value);
    };
    // Bytes per frame: 16-bit stereo gives 2 * 16 / 8 = 4, so 1000 frames make 4000 data bytes.
    // The sample passed in must be bits / 8 bytes long, or the sizes in the header will not match
    // the data.
    const auto block = static_cast<std::uint16_t>(channels * bits / 8);
    const auto dataBytes = static_cast<std::uint32_t>(frames * block);
    QByteArray out("RIFF");
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data chunk's header, 36 in all, plus the data.
    put(out, std::uint32_t{36 + dataBytes});
    out.append("WAVEfmt ");
    put(out, std::uint32_t{16});
    put(out, static_cast<std::uint16_t>(tag));
    put(out, static_cast<std::uint16_t>(channels));
    put(out, static_cast<std::uint32_t>(rate));
    put(out, static_cast<std::uint32_t>(rate * block));
    put(out, block);
    put(out, static_cast<std::uint16_t>(bits));
    out.append("data");
    put(out, dataBytes);
    for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
        out.append(sample);
    return out;
}

QByteArray floatBytes(float value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    return QByteArray(raw, 4);
}

} // namespace

TEST(LoadWave, ConvertsEveryLayoutToStereoFloatAtTheDeviceRate)
{
    // Levels follow from the sample bytes: 00 20 is 0x2000, 8192 / 32768 = 0.25, and 8-bit samples
    // are unsigned around 128, so 0xc0 gives (192 - 128) / 128 = 0.5. Frame counts scale with the
    // rate: 551 * 48000 / 22050 is about 1199.5.
    const struct { const char *name; int tag, bits, rate, channels; std::size_t frames; QByteArray sample;
                   std::size_t expectFrames; float level; } cases[] = {
        {"16-bit stereo 48 kHz", 1, 16, 48000, 2, 1000, QByteArray("\x00\x20", 2), 1000, 0.25f},
        {"16-bit mono 48 kHz", 1, 16, 48000, 1, 1000, QByteArray("\x00\x20", 2), 1000, 0.25f},
        {"8-bit mono 24 kHz", 1, 8, 24000, 1, 1000, QByteArray("\xc0", 1), 2000, 0.5f},
        {"float stereo 48 kHz", 3, 32, 48000, 2, 1000, floatBytes(0.375f), 1000, 0.375f},
        {"16-bit mono 22.05 kHz, short", 1, 16, 22050, 1, 551, QByteArray("\x00\x20", 2), 1199, 0.25f},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("case.wav"));
        soundtest::writeBytes(path, constantWave(c.tag, c.bits, c.rate, c.channels, c.frames, c.sample));
        const std::unique_ptr<WaveSource> source = loadWave(path, {48000, 2});
        ASSERT_NE(source, nullptr) << c.name;
        // One frame of slack, since a resampled length need not be a whole number.
        EXPECT_NEAR(double(source->frameCount()), double(c.expectFrames), 1.0) << c.name;
        // Stereo is interleaved, so the 64 values left out at each end are 32 frames. The loop
        // adds 64 to i rather than taking it from the unsigned size, which would wrap for a short
        // result.
        const std::vector<float> &samples = *source->samples();
        // Away from the ends, where resampling rings, every sample keeps the level.
        for (std::size_t i = 64; i + 64 < samples.size(); ++i)
            ASSERT_NEAR(samples[i], c.level, 5e-3) << c.name << " sample " << i;
    }
}

TEST(LoadWave, RejectsWhatIsNoWave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The cut at 30 bytes falls inside the format chunk, whose 16 bytes begin at byte 20. The
    // unknown codec differs from a good file in its tag alone.
    const struct { const char *name; QByteArray bytes; } cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArray("hello, this is not audio")},
        {"truncated header", constantWave(1, 16, 48000, 2, 10, QByteArray("\0\0", 2)).left(30)},
        {"unknown codec", constantWave(0x55, 16, 48000, 2, 10, QByteArray("\0\0", 2))},
    };
    for (const auto &c : cases) {
        const QString path = dir.filePath(QStringLiteral("bad.wav"));
        soundtest::writeBytes(path, c.bytes);
        EXPECT_EQ(loadWave(path, {48000, 2}), nullptr) << c.name;
    }
}
