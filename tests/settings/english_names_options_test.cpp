// The English stop-name options in their INI file beside the settings file:
// what a user's file, a damaged one and a missing one give.
#include "settings/english_names_options.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QTemporaryDir>

namespace settings {
namespace {

// The framework builds a new fixture for each test, so every test starts with its own empty
// folder, which QTemporaryDir removes when the fixture is destroyed.
class EnglishNamesOptionsTest : public ::testing::Test {
protected:
    // Opening with WriteOnly truncates, so a loop can call this again and the bytes of the
    // previous case are gone. The QFile destructor closes and flushes the file on return, before
    // the caller reads it.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("mirune.ini"));
        QFile file(path);
        // EXPECT is needed here because ASSERT returns without a value and does not compile in a
        // function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST(EnglishNamesOptionsPath, SitsBesideTheSettingsFileWithItsName)
{
    // The folder and base name stay and just the extension changes, so mirune2.in4 gets
    // mirune2.ini and two settings files in one folder do not share options.
    EXPECT_EQ(englishNamesOptionsPath(QStringLiteral("/home/u/.config/mirune/mirune.in4")),
              QStringLiteral("/home/u/.config/mirune/mirune.ini"));
    EXPECT_EQ(englishNamesOptionsPath(QStringLiteral("/opt/bus/mirune2.in4")), QStringLiteral("/opt/bus/mirune2.ini"));
}

TEST_F(EnglishNamesOptionsTest, AMissingFileGivesTheDefaultsWithoutAWarning)
{
    const EnglishNamesRead read = readEnglishNamesOptions(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(read.options, EnglishNamesOptions{});
    EXPECT_FALSE(read.options.enabled);
    EXPECT_EQ(read.options.switchSeconds, 4);
    EXPECT_EQ(read.options.prefix, QStringLiteral("Next: "));
    EXPECT_TRUE(read.warning.isEmpty());
}

TEST_F(EnglishNamesOptionsTest, WhatIsWrittenIsReadBack)
{
    // The sub folder does not exist yet, so writing has to create it. The prefix ends in a space,
    // which must survive the round trip even though a bare trailing space in a hand-written file
    // is dropped, as the "To " case below shows.
    const QString path = dir.filePath(QStringLiteral("sub/mirune.ini"));
    const EnglishNamesOptions options{true, 12, QStringLiteral("Next stop: ")};
    ASSERT_TRUE(writeEnglishNamesOptions(path, options));
    const EnglishNamesRead read = readEnglishNamesOptions(path);
    EXPECT_EQ(read.options, options);
    EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
}

// An expected value of {} stands for the full set of defaults. The name is printed on failure to
// tell which row it was.
struct DamagedCase {
    const char *name;
    QByteArray bytes;
    EnglishNamesOptions expected;
};

TEST_F(EnglishNamesOptionsTest, ABadValueTakesItsDefaultWithAWarningAndKeepsTheOthers)
{
    // 0 and 31 fall just outside the accepted seconds and both give 4, while enabled=true or the
    // prefix in the same file is kept. A prefix of 200 characters is replaced by the default, not
    // cut to length.
    const DamagedCase cases[] = {
        {"seconds too small", "[english]\nenabled=true\nswitchSeconds=0\n", {true, 4, QStringLiteral("Next: ")}},
        {"seconds too large", "[english]\nswitchSeconds=31\nprefix=To \n", {false, 4, QStringLiteral("To")}},
        {"seconds not a number", "[english]\nswitchSeconds=four\n", {}},
        {"enabled not a flag", "[english]\nenabled=maybe\nswitchSeconds=9\n", {false, 9, QStringLiteral("Next: ")}},
        {"prefix far too long", "[english]\nprefix=" + QByteArray(200, 'x') + "\n", {}},
    };
    for (const DamagedCase &c : cases) {
        const EnglishNamesRead read = readEnglishNamesOptions(write(c.bytes));
        EXPECT_EQ(read.options, c.expected) << c.name;
        EXPECT_FALSE(read.warning.isEmpty()) << c.name;
    }
}

TEST_F(EnglishNamesOptionsTest, AFolderInPlaceOfTheFileGivesTheDefaultsAndAWarning)
{
    const QString path = dir.filePath(QStringLiteral("mirune.ini"));
    // The path now exists but is a folder, so reading it fails. Unlike a missing file, this must
    // produce a warning.
    ASSERT_TRUE(QDir().mkpath(path));
    const EnglishNamesRead read = readEnglishNamesOptions(path);
    EXPECT_EQ(read.options, EnglishNamesOptions{});
    EXPECT_FALSE(read.warning.isEmpty());
}

TEST_F(EnglishNamesOptionsTest, BinaryGarbageNeverBlocks)
{
    QByteArray garbage;
    // 131 is odd, so 256 consecutive steps give each byte value once, and 4096 steps repeat that
    // cycle 16 times. Zero bytes, line breaks, brackets and equals signs are thus included. What
    // the parser makes of them is left open; the checks below just hold the options to their
    // limits.
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 131 + 7) & 0xff));
    const EnglishNamesRead read = readEnglishNamesOptions(write(garbage));
    EXPECT_GE(read.options.switchSeconds, EnglishNamesOptions::kMinSwitchSeconds);
    EXPECT_LE(read.options.switchSeconds, EnglishNamesOptions::kMaxSwitchSeconds);
    EXPECT_LE(read.options.prefix.size(), 40);
}

} // namespace
} // namespace settings
