/*
 * Checks how two kinds of text from a caller are read: a path gives the type of sound from its
 * ending, and a channel name gives a zero-based index or nothing.
 */
#include "sound/channel_names.h"
#include "sound/sound_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sound;

TEST(SoundTypeOf, ComesFromTheLastThreeCharactersInAnyCase)
{
    // No dot is needed, so "wav" alone counts, while "tune.midi" ends in "idi" and a trailing
    // space shifts the last three characters to "av ".
    const struct { const char *path; SoundType type; } cases[] = {
        {"C:\\snd\\ding.wav", SoundType::Wave}, {"DING.WAV", SoundType::Wave},
        {"ding.Wav", SoundType::Wave},          {"tune.MID", SoundType::Midi},
        {"/a/b/tune.mid", SoundType::Midi},     {"tune.midi", SoundType::None},
        {"ding.mp3", SoundType::None},          {"wav", SoundType::Wave},
        {"noextwav", SoundType::Wave},          {"ding.wav ", SoundType::None},
        {"av", SoundType::None},                {"", SoundType::None},
    };
    for (const auto &c : cases)
        EXPECT_EQ(soundTypeOf(QString::fromUtf8(c.path)), c.type) << c.path;
}

TEST(ChannelIndex, NamesS1ToS4AndNothingElse)
{
    EXPECT_EQ(channelIndex(u"S1"), 0);
    EXPECT_EQ(channelIndex(u"S2"), 1);
    EXPECT_EQ(channelIndex(u"S3"), 2);
    EXPECT_EQ(channelIndex(u"S4"), 3);
    // The match is exact: lower case fails, and "S12" is not taken for S1.
    for (const char16_t *bad : {u"S0", u"S5", u"s1", u"S", u"S12", u"", u"T1"})
        EXPECT_FALSE(channelIndex(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}
