// Mirune as users get it: installed with "cmake --install" into a temporary
// prefix, and as the Debian package, unpacked into a scratch folder (never
// installed on the machine). The menu entry and the AppStream data pass their
// validators, the installed tree holds everything the build tree holds, and
// the installed program starts from another folder with a home of its own.

#include "app/app_icon.h"
#include "install_fixture.h"
#include "paths/file_locations.h"

#include "../e2e/x_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace install {
namespace {

using ::testing::HasSubstr;
using namespace e2e;

const QString appId = QStringLiteral(MIRUNE_APP_ID);

QString buildDir()
{
    return qEnvironmentVariable("MIRUNE_BINARY_DIR");
}

// The user programs: the executables the install rules put into bin.
QStringList installedPrograms(const QString &prefix)
{
    return QDir(prefix + QStringLiteral("/bin")).entryList(QDir::Files | QDir::Executable, QDir::Name);
}

// Installs the build tree into a fresh temporary prefix.
class InstalledTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefixDir.isValid());
        const CommandRun run = runCommand(qEnvironmentVariable("MIRUNE_CMAKE"),
                                          {QStringLiteral("--install"), buildDir(),
                                           QStringLiteral("--prefix"), prefix()});
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    }
    QString prefix() const { return prefixDir.path(); }
    QString installed(const QString &relative) const { return prefix() + u'/' + relative; }
    QString desktopFile() const { return installed(QStringLiteral("share/applications/") + appId + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return installed(QStringLiteral("share/metainfo/") + appId + QStringLiteral(".metainfo.xml")); }

    QTemporaryDir prefixDir;
};

TEST_F(InstalledTree, HoldsTheProgramsAndEveryDataFolderOfTheBuildTree)
{
    const QStringList programs = installedPrograms(prefix());
    EXPECT_THAT(programs, ::testing::IsSupersetOf({QStringLiteral("mirune"), QStringLiteral("mirune-route")}));
    // Whatever the build puts into a data folder next to the executables is
    // shipped, file for file.
    const paths::FileLocations build(buildDir() + QStringLiteral("/bin/mirune"), {});
    const paths::FileLocations installedTree(installed(QStringLiteral("bin/mirune")), {});
    ASSERT_TRUE(installedTree.isInstalled());
    for (paths::DataKind kind : paths::allDataKinds()) {
        const QStringList shipped = filesUnder(build.dataFolder(kind));
        EXPECT_EQ(filesUnder(installedTree.dataFolder(kind)), shipped) << qPrintable(paths::dataSubfolder(kind));
    }
    EXPECT_THAT(filesUnder(installedTree.dataFolder(paths::DataKind::DemoRoutes)),
                ::testing::IsSupersetOf({QStringLiteral("1.hy3"), QStringLiteral("2.hy3")}));
    EXPECT_FALSE(filesUnder(installedTree.dataFolder(paths::DataKind::Sounds)).isEmpty());
}

TEST_F(InstalledTree, MenuEntryAndAppStreamDataPassTheirValidators)
{
    const CommandRun desktop = runCommand(QStringLiteral("desktop-file-validate"), {desktopFile()});
    EXPECT_EQ(desktop.exitCode, 0) << desktop.output.toStdString();
    EXPECT_EQ(desktop.output.trimmed(), QString()) << desktop.output.toStdString();
    // The tree check also matches the AppStream data with its menu entry.
    const CommandRun tree = runCommand(QStringLiteral("appstreamcli"),
                                       {QStringLiteral("validate-tree"), QStringLiteral("--strict"),
                                        QStringLiteral("--no-net"), prefix()});
    EXPECT_EQ(tree.exitCode, 0) << tree.output.toStdString();
    const CommandRun file = runCommand(QStringLiteral("appstreamcli"),
                                       {QStringLiteral("validate"), QStringLiteral("--strict"),
                                        QStringLiteral("--no-net"), metainfoFile()});
    EXPECT_EQ(file.exitCode, 0) << file.output.toStdString();
}

TEST_F(InstalledTree, MenuEntryStartsTheInstalledProgramWithItsIcon)
{
    EXPECT_EQ(desktopEntryValue(desktopFile(), QStringLiteral("Exec")), QStringLiteral("mirune"));
    EXPECT_TRUE(QFileInfo(installed(QStringLiteral("bin/mirune"))).isExecutable());
    EXPECT_EQ(desktopEntryValue(desktopFile(), QStringLiteral("Icon")), appId);
    for (const char *key : {"Name", "Name[ja]", "Comment", "Comment[ja]", "GenericName[ja]"})
        EXPECT_FALSE(desktopEntryValue(desktopFile(), QString::fromLatin1(key)).isEmpty()) << key;
    EXPECT_THAT(desktopEntryValue(desktopFile(), QStringLiteral("Name[ja]")).toStdString(), HasSubstr("ミルネ"));
    EXPECT_THAT(desktopEntryValue(desktopFile(), QStringLiteral("Categories")).toStdString(),
                HasSubstr("Simulation;"));
    // The theme's icon is the one the program draws, at every standard size.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/").arg(size)) + appId
                             + QStringLiteral(".png");
        const QImage icon(file);
        ASSERT_FALSE(icon.isNull()) << file.toStdString();
        EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32_Premultiplied), app::appIconImage(size)) << size;
    }
}

TEST_F(InstalledTree, AppStreamDataDescribesTheProgramAndListsItsCommands)
{
    QFile file(metainfoFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_THAT(xml.toStdString(), HasSubstr("<id>" + appId.toStdString() + "</id>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<launchable type=\"desktop-id\">" + appId.toStdString() + ".desktop"));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<description>\\s*<p>"))));
    EXPECT_TRUE(xml.contains(QRegularExpression(QStringLiteral("<screenshot type=\"default\">.*<image>https://[^<]+</image>"),
                                               QRegularExpression::DotMatchesEverythingOption)));
    for (const QString &program : installedPrograms(prefix()))
        EXPECT_THAT(xml.toStdString(), HasSubstr("<binary>" + program.toStdString() + "</binary>"));
}

// The installed program on a private X display, started the way a menu
// starts it: from a folder of its own choosing, with a fresh home, its bin
// folder read-only as in a system install.
void startsFromAnotherFolder(const QString &prefix)
{
    const QString bin = prefix + QStringLiteral("/bin");
    const QStringList shipped = filesUnder(prefix);
    const auto permissions = QFile::permissions(bin);
    ASSERT_TRUE(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    struct Restore {
        QString folder;
        QFileDevice::Permissions permissions;
        ~Restore() { QFile::setPermissions(folder, permissions); }
    } restore{bin, permissions};

    XSession x;
    QTemporaryDir workDir;
    ASSERT_TRUE(workDir.isValid());
    QProcess &program = x.start(bin + QStringLiteral("/mirune"), {}, workDir.path());
    const QString window = x.waitForWindow(QStringLiteral("mirune"));
    ASSERT_TRUE(pollUntil([&] { return x.geometry(window).size() == QSize(599, 410); }, 30s));
    // The window carries the program's icon for the task bar.
    const QString icon = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")});
    EXPECT_THAT(icon.toStdString(), HasSubstr("Icon (16 x 16)"));
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    // It wrote nothing beside itself, nor into the working folder.
    EXPECT_EQ(filesUnder(prefix), shipped);
    EXPECT_EQ(filesUnder(workDir.path()), QStringList());
}

TEST_F(InstalledTree, MiruneStartsFromAnotherFolderWithAFreshHome)
{
    startsFromAnotherFolder(prefix());
}

// The Debian package, built by CPack from this build tree into a scratch
// folder and unpacked there.
class DebianPackage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(scratch.isValid());
        const CommandRun arch = runCommand(QStringLiteral("dpkg"), {QStringLiteral("--print-architecture")});
        ASSERT_EQ(arch.exitCode, 0) << arch.output.toStdString();
        deb = scratch.filePath(QStringLiteral("mirune_%1_%2.deb")
                                   .arg(qEnvironmentVariable("MIRUNE_VERSION"), arch.output.trimmed()));
        const CommandRun cpack = runCommand(
            qEnvironmentVariable("MIRUNE_CPACK"),
            {QStringLiteral("--config"), buildDir() + QStringLiteral("/CPackConfig.cmake"), QStringLiteral("-B"),
             scratch.path()});
        ASSERT_EQ(cpack.exitCode, 0) << cpack.output.toStdString();
        ASSERT_TRUE(QFile::exists(deb)) << deb.toStdString() << "\n" << cpack.output.toStdString();
        unpacked = scratch.filePath(QStringLiteral("root"));
        const CommandRun unpack = runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), deb, unpacked});
        ASSERT_EQ(unpack.exitCode, 0) << unpack.output.toStdString();
    }
    QString field(const char *name)
    {
        return runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QString::fromLatin1(name)})
            .output.trimmed();
    }

    QTemporaryDir scratch;
    QString deb;
    QString unpacked;
};

TEST_F(DebianPackage, HoldsTheInstalledTreeUnderUsrWithItsDependencies)
{
    EXPECT_EQ(field("Package"), QStringLiteral("mirune"));
    EXPECT_EQ(field("Version"), qEnvironmentVariable("MIRUNE_VERSION"));
    const std::string depends = field("Depends").toStdString();
    // From the libraries (dpkg-shlibdeps) and the data opened at run time.
    for (const char *package : {"libqt6widgets6", "libsdl2-2.0-0", "libfluidsynth3", "libicu", "fonts-ipafont-gothic",
                                "fonts-ipafont-mincho", "sf2-soundfont-gm", "speech-dispatcher",
                                "qt6-speech-speechd-plugin", "qt6-translations-l10n"})
        EXPECT_THAT(depends, HasSubstr(package));

    const CommandRun info = runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--info"), deb});
    EXPECT_EQ(info.exitCode, 0) << info.output.toStdString();
    const CommandRun contents = runCommand(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb});
    ASSERT_EQ(contents.exitCode, 0) << contents.output.toStdString();
    EXPECT_TRUE(contents.output.contains(QRegularExpression(QStringLiteral("-rwxr-xr-x root/root .* \\./usr/bin/mirune\n"))))
        << contents.output.toStdString();

    // What "cmake --install" gives under a prefix, the package gives under /usr.
    QTemporaryDir prefix;
    const CommandRun install = runCommand(qEnvironmentVariable("MIRUNE_CMAKE"),
                                          {QStringLiteral("--install"), buildDir(), QStringLiteral("--prefix"),
                                           prefix.path()});
    ASSERT_EQ(install.exitCode, 0) << install.output.toStdString();
    EXPECT_EQ(filesUnder(unpacked + QStringLiteral("/usr")), filesUnder(prefix.path()));
    EXPECT_EQ(QDir(unpacked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("usr")});
}

TEST_F(DebianPackage, UnpackedMiruneStartsFromAnotherFolderWithAFreshHome)
{
    startsFromAnotherFolder(unpacked + QStringLiteral("/usr"));
}

} // namespace
} // namespace install
