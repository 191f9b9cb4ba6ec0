// Mirune as users get it: installed with "cmake --install" into a temporary
// prefix, and as the Debian package, unpacked into a scratch folder (never
// installed on the machine). The menu entry and the AppStream data pass their
// validators, the installed tree holds everything the build tree holds, and
// the installed program starts from another folder with a home of its own.

#include "app/app_icon.h"
#include "console/panel_layout.h"
#include "install_fixture.h"
#include "paths/file_locations.h"

#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <algorithm>
#include <stdexcept>

namespace install {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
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

TEST_F(InstalledTree, EveryProgramHasItsManualPage)
{
    for (const QString &program : installedPrograms(prefix())) {
        const QString page = installed(QStringLiteral("share/man/man1/%1.1.gz").arg(program));
        ASSERT_TRUE(QFile::exists(page)) << page.toStdString();
        // What man shows: the page made from the program's own --help.
        const CommandRun text = runCommand(QStringLiteral("sh"), {QStringLiteral("-c"),
                                                                  QStringLiteral("gzip -dc \"$1\""),
                                                                  QStringLiteral("sh"), page});
        ASSERT_EQ(text.exitCode, 0) << text.output.toStdString();
        EXPECT_THAT(text.output.toStdString(), HasSubstr(".TH " + program.toUpper().toStdString()));
        EXPECT_THAT(text.output.toStdString(), HasSubstr(qEnvironmentVariable("MIRUNE_VERSION").toStdString()));
        EXPECT_THAT(text.output.toStdString(), HasSubstr(".SH NAME\n" + program.toStdString() + " \\- "));
        EXPECT_THAT(text.output.toStdString(), HasSubstr(".SH DESCRIPTION\n使い方: "));
    }
}

TEST_F(InstalledTree, CarriesTheLicenceAndTheChangelogOfThisVersion)
{
    QFile copyright(installed(QStringLiteral("share/doc/mirune/copyright")));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const std::string text = copyright.readAll().toStdString();
    EXPECT_THAT(text, ::testing::StartsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"));
    EXPECT_THAT(text, HasSubstr("License: Expat\n"));
    EXPECT_THAT(text, HasSubstr("License: CC-BY-3.0\n"));
    const CommandRun changelog = runCommand(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("gzip -dc \"$1\""),
                                                                   QStringLiteral("sh"),
                                                                   installed(QStringLiteral("share/doc/mirune/changelog.gz"))});
    ASSERT_EQ(changelog.exitCode, 0) << changelog.output.toStdString();
    EXPECT_THAT(changelog.output.toStdString(),
                ::testing::StartsWith("mirune (" + qEnvironmentVariable("MIRUNE_VERSION").toStdString() + ") "));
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
    EXPECT_THAT(xml.toStdString(), HasSubstr("<project_license>MIT</project_license>"));
    EXPECT_THAT(xml.toStdString(), HasSubstr("<release version=\"" + qEnvironmentVariable("MIRUNE_VERSION").toStdString() + "\""));
}

// Clicks a point of a window's client area, given in its own pixels.
void clickIn(XSession &x, const QString &window, QPoint at)
{
    x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                      QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                      QStringLiteral("1")});
}

// A point of the operation panel's keypad frame, from the panel's layout.
QPoint inKeypadFrame(const twips::Rect &control)
{
    using namespace console::layout;
    using twips::toPixels;
    return toPixels(Frame1).topLeft() + toPixels(control).center();
}

// Lit dots of the stop-name line: its text colour, yellow on a first start.
int stopNameDots(const QImage &shot, QPoint boardTopLeft)
{
    const QRect line = QRect(82, 25, 434, 57).translated(boardTopLeft);
    int dots = 0;
    for (int y = line.top(); y <= line.bottom(); ++y)
        for (int x = line.left(); x <= line.right(); ++x)
            dots += shot.pixel(x, y) == qRgb(255, 255, 0);
    return dots;
}

// Whether the sound device was given anything but silence.
bool heardSomething(const QString &diskAudioFile)
{
    QFile audio(diskAudioFile);
    if (!audio.open(QIODevice::ReadOnly))
        return false;
    const QByteArray samples = audio.readAll();
    return std::any_of(samples.begin(), samples.end(), [](char byte) { return byte != 0; });
}

// Closes the operation panel and answers its question with yes. On a loaded
// machine the window manager may not have given the panel the focus when the
// close key arrives, so the key is sent again until the question shows.
bool quitConfirmed(XSession &x, const QString &panel, QProcess &program)
{
    const auto keyTo = [&x](const QString &window, const QString &key) {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                          QStringLiteral("key"), key});
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        keyTo(panel, QStringLiteral("alt+F4"));
        try {
            keyTo(x.waitForWindow(QStringLiteral("mirune"), 8s, QStringLiteral("ミルネの終了確認")), QStringLiteral("y"));
        } catch (const std::runtime_error &) {
            continue;
        }
        if (program.waitForFinished(20000))
            return true;
    }
    return false;
}

// The installed program on a private X display, started the way a menu
// starts it: from a folder of its own choosing, with a fresh home, its bin
// folder read-only as in a system install. Route 1 entered on the operation
// panel's keypad comes from the shipped demo, with its sounds, and a
// confirmed quit leaves the settings file in the per-user folder.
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
    // SDL's disk driver writes what the sound card would play.
    const QString audio = x.homeDir() + QStringLiteral("/audio.raw");
    QProcessEnvironment env;
    env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("disk"));
    env.insert(QStringLiteral("SDL_DISKAUDIOFILE"), audio);
    QProcess &program = x.start(bin + QStringLiteral("/mirune"), {}, workDir.path(), env);
    // The operation panel shares the class; the board is the one with its caption.
    const QString board = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("ミルネ盤"));
    const QString panel = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("集中操作盤"));
    ASSERT_TRUE(pollUntil([&] { return x.geometry(board).size() == QSize(599, 410); }, 30s));
    // The window carries the program's icon for the task bar.
    const QString icon = x.run(QStringLiteral("xprop"), {QStringLiteral("-id"), board, QStringLiteral("_NET_WM_ICON")});
    EXPECT_THAT(icon.toStdString(), HasSubstr("Icon (16 x 16)"));
    const QPoint boardAt = x.geometry(board).topLeft();
    ASSERT_EQ(stopNameDots(x.screenshot(), boardAt), 0);

    // The panel moves to the bottom right corner as it opens; the keys are
    // pressed once it stays put.
    QRect placed;
    ASSERT_TRUE(pollUntil([&] {
        const QRect now = x.geometry(panel);
        const bool settled = now == placed;
        placed = now;
        return settled;
    }, 30s));
    // 系統, 1, リセット: the reset lights the line only once the route file is read.
    clickIn(x, panel, inKeypadFrame(console::layout::keyRect(10)));
    clickIn(x, panel, inKeypadFrame(console::layout::keyRect(1)));
    clickIn(x, panel, inKeypadFrame(console::layout::Command1_1));
    EXPECT_TRUE(pollUntil([&] { return stopNameDots(x.screenshot(), boardAt) > 100; }, 30s))
        << "route 1 of the demo not shown";
    EXPECT_TRUE(heardSomething(audio)) << "no demo sound played";
    ASSERT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();

    // A confirmed quit saves the settings: in the per-user folder, since the
    // program is installed and its own folder is read-only.
    ASSERT_TRUE(quitConfirmed(x, panel, program)) << "mirune did not end on a confirmed quit";
    const QString settingsFile = x.homeDir() + QStringLiteral("/.config/mirune/mirune.in4");
    ASSERT_TRUE(QFile::exists(settingsFile));
    const CommandRun dump = runCommand(bin + QStringLiteral("/mirune-settings"), {QStringLiteral("dump"), settingsFile});
    EXPECT_EQ(dump.exitCode, 0) << dump.output.toStdString();
    EXPECT_THAT(dump.output.toStdString(),
                HasSubstr("FareDataFolder = \"" + (prefix + QStringLiteral("/share/mirune/demo\"")).toStdString()));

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
    // From the libraries (dpkg-shlibdeps; those opened on first use named by
    // the build) and the data opened at run time.
    for (const char *package : {"libqt6widgets6", "libqt6texttospeech6", "libsdl2-2.0-0", "libfluidsynth3", "libavcodec", "libavformat", "libzint", "libicu", "fonts-ipafont-gothic",
                                "fonts-ipafont-mincho", "sf2-soundfont-gm",
                                "qt6-speech-speechd-plugin", "qt6-translations-l10n"})
        EXPECT_THAT(depends, HasSubstr(package));
    // The program runs without the speech service and without xdg-open.
    EXPECT_THAT(depends, Not(HasSubstr("speech-dispatcher,")));
    EXPECT_THAT(depends, Not(::testing::EndsWith("speech-dispatcher")));
    const std::string recommends = field("Recommends").toStdString();
    for (const char *package : {"open-jtalk", "open-jtalk-mecab-naist-jdic", "speech-dispatcher",
                                "speech-dispatcher-espeak-ng", "xdg-utils"})
        EXPECT_THAT(recommends, HasSubstr(package));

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

    // Linked with full RELRO: every symbol bound at start. The sound, video
    // and barcode libraries are opened when first used, never linked: each
    // brings libraries a start would load. The local sockets are the
    // system's own, not QtNetwork's, which brings Kerberos and the proxy
    // library.
    for (const QString &program : installedPrograms(unpacked + QStringLiteral("/usr"))) {
        const CommandRun dynamic = runCommand(QStringLiteral("readelf"),
                                              {QStringLiteral("--dynamic"), unpacked + QStringLiteral("/usr/bin/") + program});
        EXPECT_THAT(dynamic.output.toStdString(), HasSubstr("BIND_NOW")) << program.toStdString();
        for (const char *library : {"libSDL2", "libfluidsynth", "libavformat", "libavcodec", "libavutil", "libswscale",
                                    "libswresample", "libzint", "libQt6Network"})
            EXPECT_THAT(dynamic.output.toStdString(), Not(HasSubstr(library))) << program.toStdString();
    }
}

TEST_F(DebianPackage, UnpackedMiruneStartsFromAnotherFolderWithAFreshHome)
{
    startsFromAnotherFolder(unpacked + QStringLiteral("/usr"));
}

} // namespace
} // namespace install
