// mirune's command line, run as users run it: help, version and a wrong
// command line end before any window (they work without a display), and where
// no display can be opened the program says so in Japanese and ends with an
// error instead of Qt's abort.

#include <QProcess>
#include <QProcessEnvironment>

#include <gmock/gmock.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Outcome {
    int exitCode = -1;  // -1: crashed (an abort) or did not end
    std::string out;
    std::string err;
};

// mirune with no display: DISPLAY and WAYLAND_DISPLAY unset and the X11
// platform asked for, as on a console or over ssh without X forwarding.
Outcome runWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune"), args);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

TEST(MiruneCommandLine, HelpAndVersionEndWithoutAWindow)
{
    for (const char *option : {"--help", "-h"}) {
        const Outcome help = runWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(help.exitCode, 0) << option << help.err;
        EXPECT_THAT(help.out, HasSubstr("mirune")) << option;
        EXPECT_THAT(help.out, HasSubstr("--version")) << option;
    }
    const Outcome version = runWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_THAT(version.out, ::testing::StartsWith("mirune " + qEnvironmentVariable("MIRUNE_VERSION").toStdString() + "\n"));
}

TEST(MiruneCommandLine, AWrongCommandLineIsAUsageError)
{
    struct Case {
        QStringList args;
        const char *message;
    };
    const Case cases[] = {
        {{QStringLiteral("--bogus")}, "bogus"},
        {{QStringLiteral("-x")}, "x"},
        {{QStringLiteral("route.hy3")}, "引数は取りません：route.hy3"},
        {{QStringLiteral("--version=1")}, "version"},
    };
    for (const Case &c : cases) {
        const Outcome run = runWithoutDisplay(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args.join(u' ').toStdString() << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.message));
        EXPECT_THAT(run.err, HasSubstr("使い方は mirune --help で表示します。"));
        EXPECT_EQ(run.out, "");
    }
}

TEST(MiruneCommandLine, NoDisplayIsAJapaneseMessageAndAnError)
{
    const Outcome run = runWithoutDisplay({});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_THAT(run.err, HasSubstr("mirune: 画面を開けないので起動できません。"));
    EXPECT_THAT(run.err, HasSubstr("DISPLAY も WAYLAND_DISPLAY も設定されていません。"));
    EXPECT_THAT(run.err, Not(HasSubstr("This application failed to start")));
}

} // namespace
