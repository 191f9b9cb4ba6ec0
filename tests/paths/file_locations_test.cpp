// Where the program finds its data and keeps its settings file, for the
// build tree, an installed prefix and a read-only executable folder, each
// laid out in a temporary folder.

#include "paths/file_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace paths {
namespace {

// Every test gets its own root, deleted with the fixture, so the folder layouts of different tests
// never mix. A test lays out folders first and builds FileLocations afterwards from an executable
// path and config(), so neither the real program nor the real home folder decides the answers.
class FileLocationsTest : public ::testing::Test {
protected:
    // Creates <root>/<folder>/<name> as an (empty) executable file.
    QString makeExecutable(const QString &folder, const QString &name = QStringLiteral("mirune"))
    {
        const QString dir = root.filePath(folder);
        EXPECT_TRUE(QDir().mkpath(dir));
        QFile exe(dir + u'/' + name);
        // Opening for writing is what creates the file; the QFile destructor closes it on return.
        // The checks here are EXPECT because gtest's ASSERT macros return without a value and so
        // cannot stand in a function that returns a QString.
        EXPECT_TRUE(exe.open(QIODevice::WriteOnly));
        return exe.fileName();
    }
    // Only names the per-user folder and does not create it. Tests that need the folder or a file
    // in it must make them, and CreateSettingsFolderMakesTheMissingUserFolder relies on its
    // absence.
    QString config() const { return root.filePath(QStringLiteral("home/.config/mirune")); }

    QTemporaryDir root;
};

TEST_F(FileLocationsTest, BuildTreeKeepsEverythingNextToTheExecutable)
{
    const QString exe = makeExecutable(QStringLiteral("build/bin"));
    // No share/mirune was laid out next to bin, and bin is writable. Together these make the data
    // folder and the settings folder both the executable's own.
    const FileLocations where(exe, config());
    const QString bin = root.filePath(QStringLiteral("build/bin"));

    EXPECT_FALSE(where.isInstalled());
    EXPECT_EQ(where.dataFolder(), bin);
    EXPECT_EQ(where.dataFolder(DataKind::Sounds), bin + QStringLiteral("/sounds"));
    EXPECT_EQ(where.dataFolder(DataKind::DemoRoutes), bin + QStringLiteral("/demo"));
    EXPECT_EQ(where.dataFolder(DataKind::DemoAnnouncements), bin + QStringLiteral("/demo"));
    EXPECT_EQ(where.dataFolder(DataKind::Plugins), bin + QStringLiteral("/plugins"));
    // 1.hy3 is never created here, so dataFile has to join the kind's folder and the name without
    // needing the file to exist.
    EXPECT_EQ(where.dataFile(DataKind::DemoRoutes, QStringLiteral("1.hy3")), bin + QStringLiteral("/demo/1.hy3"));
    EXPECT_EQ(where.settingsFile(), bin + QStringLiteral("/mirune.in4"));
    EXPECT_FALSE(where.settingsInUserFolder());
}

TEST_F(FileLocationsTest, InstalledPrefixHasItsDataInShareAndSettingsPerUser)
{
    const QString exe = makeExecutable(QStringLiteral("prefix/bin"));
    // This folder beside bin is the only difference in layout from the build tree test, and it is
    // what turns the same kind of executable path into an installed one.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("prefix/share/mirune"))));
    const FileLocations where(exe, config());
    const QString data = root.filePath(QStringLiteral("prefix/share/mirune"));

    EXPECT_TRUE(where.isInstalled());
    EXPECT_EQ(where.executableFolder(), root.filePath(QStringLiteral("prefix/bin")));
    EXPECT_EQ(where.dataFolder(), data);
    EXPECT_EQ(where.dataFolder(DataKind::Sounds), data + QStringLiteral("/sounds"));
    EXPECT_EQ(where.dataFolder(DataKind::Plugins), data + QStringLiteral("/plugins"));
    // The bin folder is writable here, yet an installed program never keeps
    // user files beside itself.
    EXPECT_TRUE(isWritableFolder(where.executableFolder()));
    EXPECT_EQ(where.settingsFile(), config() + QStringLiteral("/mirune.in4"));
    EXPECT_TRUE(where.settingsInUserFolder());
}

TEST_F(FileLocationsTest, ShareFolderWithoutMiruneIsNoInstall)
{
    const QString exe = makeExecutable(QStringLiteral("prefix/bin"));
    // A share folder next to bin is common to many programs, so its presence alone must not count;
    // it has to hold a mirune folder.
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("prefix/share/other"))));
    EXPECT_FALSE(FileLocations(exe, config()).isInstalled());
}

TEST_F(FileLocationsTest, ReadOnlyExecutableFolderPutsSettingsInTheUserFolder)
{
    const QString exe = makeExecutable(QStringLiteral("portable"));
    const QString folder = root.filePath(QStringLiteral("portable"));
    const auto writable = QFile::permissions(folder);
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    const FileLocations where(exe, config());
    // Permissions come back before the expectations run, so the answers below must rest on what
    // the constructor found, not on a later look at the folder. The write bit is also needed for
    // an ordinary user to delete the executable inside when root is cleaned up.
    QFile::setPermissions(folder, writable);

    EXPECT_FALSE(where.isInstalled());
    EXPECT_EQ(where.dataFolder(), folder);  // the data stays where it was shipped
    EXPECT_EQ(where.settingsFile(), config() + QStringLiteral("/mirune.in4"));
    EXPECT_TRUE(where.settingsInUserFolder());
}

// A settings file beside a read-only executable is read until the per-user
// one exists; saves always go to the per-user one.
TEST_F(FileLocationsTest, ReadOnlyExecutableFolderReadsTheFileBesideItUntilThePerUserOneExists)
{
    const QString exe = makeExecutable(QStringLiteral("portable"));
    const QString folder = root.filePath(QStringLiteral("portable"));
    const QString beside = folder + QStringLiteral("/mirune.in4");
    const auto writable = QFile::permissions(folder);
    // Builds one case from a clean start. The folder is unlocked first because files cannot be
    // removed or created in it otherwise, then both settings files are dropped so that nothing
    // carries over from the case before. It is locked only around the constructor, and the files
    // themselves stay in place for the caller's checks.
    const auto locationsWith = [&](bool besideFile, bool userFile) {
        QFile::setPermissions(folder, writable);
        QFile::remove(beside);
        QFile::remove(config() + QStringLiteral("/mirune.in4"));
        if (besideFile) {
            QFile file(beside);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        if (userFile) {
            EXPECT_TRUE(QDir().mkpath(config()));
            QFile file(config() + QStringLiteral("/mirune.in4"));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const FileLocations where(exe, config());
        QFile::setPermissions(folder, writable);
        return where;
    };
    const QString user = config() + QStringLiteral("/mirune.in4");
    // Rows give which files exist and which path is to be read. With both present the per-user
    // file wins, and with neither the answer is still the per-user path, although no file is
    // there.
    const struct {
        bool besideFile;
        bool userFile;
        QString read;
    } cases[] = {
        {true, false, beside},
        {true, true, user},
        {false, false, user},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.read.toStdString());
        const FileLocations where = locationsWith(c.besideFile, c.userFile);
        EXPECT_EQ(where.settingsFileToRead(), c.read);
        EXPECT_EQ(where.settingsFile(), user);
    }
    // Beside a writable executable it is the settings file itself.
    QFile(beside).open(QIODevice::WriteOnly);
    // The last call of locationsWith left the folder writable, so this object sees a writable
    // folder, unlike the ones in the loop. Reading and saving then use the same path.
    const FileLocations writableWhere(exe, config());
    EXPECT_EQ(writableWhere.settingsFileToRead(), beside);
    EXPECT_EQ(writableWhere.settingsFile(), beside);
}

TEST_F(FileLocationsTest, SettingsFileIsNamedAfterTheExecutable)
{
    // Only the last suffix is replaced: mirune.v2.bin loses .bin and becomes mirune.v2.in4, not
    // mirune.in4. A name without a dot is kept whole, and so is the case of Mirune.exe.
    const struct { const char *exe; const char *file; } cases[] = {
        {"mirune", "mirune.in4"},
        {"mirune-test", "mirune-test.in4"},
        {"Mirune.exe", "Mirune.in4"},
        {"mirune.v2.bin", "mirune.v2.in4"},
    };
    for (const auto &c : cases) {
        const QString exe = makeExecutable(QStringLiteral("bin"), QString::fromUtf8(c.exe));
        const FileLocations where(exe, config());
        EXPECT_EQ(where.settingsFileName(), QString::fromUtf8(c.file)) << c.exe;
        EXPECT_EQ(where.settingsFile(), root.filePath(QStringLiteral("bin/")) + QString::fromUtf8(c.file))
            << c.exe;
    }
}

TEST_F(FileLocationsTest, CreateSettingsFolderMakesTheMissingUserFolder)
{
    const QString exe = makeExecutable(QStringLiteral("prefix/bin"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("prefix/share/mirune"))));
    const FileLocations where(exe, config());
    // Building FileLocations must not create the folder as a side effect; otherwise the check
    // after createSettingsFolder would prove nothing.
    ASSERT_FALSE(QDir(config()).exists());

    // The parents home and .config are missing as well, so the whole chain of folders has to be
    // made, not just the last one.
    ASSERT_TRUE(where.createSettingsFolder());
    EXPECT_TRUE(QDir(config()).exists());
    // Opening the settings file for writing shows that the new folder is the one settingsFile
    // points into and that it accepts files.
    QFile settings(where.settingsFile());
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
}

TEST_F(FileLocationsTest, WritableFolderNeedsAFolderItsOwnerLeftWritable)
{
    // One call supplies two cases: the folder dir, which is writable, and the file inside it,
    // which exists but is no folder.
    const QString file = makeExecutable(QStringLiteral("dir"));
    const QString dir = root.filePath(QStringLiteral("dir"));
    const QString locked = root.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // The owner may still list and enter this folder, so the missing write permission is what has
    // to make the answer false.
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner));

    EXPECT_TRUE(isWritableFolder(dir));
    EXPECT_FALSE(isWritableFolder(file));
    EXPECT_FALSE(isWritableFolder(root.filePath(QStringLiteral("missing"))));
    EXPECT_FALSE(isWritableFolder(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ProgramLocations, AreThoseOfTheRunningExecutable)
{
    // The running executable here is the test binary, so the expected names are taken from
    // QCoreApplication instead of being written out. completeBaseName drops only the last suffix,
    // the same rule as in the table of SettingsFileIsNamedAfterTheExecutable.
    const FileLocations where = programLocations();
    EXPECT_EQ(where.executableFolder(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(where.settingsFileName(),
              QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".in4"));
}

} // namespace
} // namespace paths
