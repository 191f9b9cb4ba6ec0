// FileExists: only an existing file with exactly that name counts.
#include "paths/file_exists.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FileExists, OnlyAnExistingFileWithTheExactNameCounts)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("ding.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closing leaves a zero-byte file on disk, so the name counts whatever the content.
    file.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.bmp")));

    EXPECT_TRUE(paths::FileExists(dir.filePath(QStringLiteral("ding.wav"))));
    // DING.WAV differs from the file on disk only in case, folder.bmp exists but as a directory,
    // and *.wav would find ding.wav if it were taken as a pattern.
    const char *absent[] = {"other.wav", "DING.WAV", "folder.bmp", "*.wav", ""};
    for (const char *name : absent)
        EXPECT_FALSE(paths::FileExists(dir.filePath(QString::fromLatin1(name)))) << name;
    EXPECT_FALSE(paths::FileExists(QString()));
}

} // namespace
