// mirune-snapshot answers --help and a wrong command line without a
// display: it must not need one before it knows it will draw.

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// Starts mirune-snapshot with the display variables removed and checks that help, version and
// usage errors still come out with the right exit code and stream. Every test goes through
// runWithoutDisplay(), which returns an Outcome.
struct Outcome {
    int exitCode = -1;  // -1: crashed
    QString out;
    QString err;
};

Outcome runWithoutDisplay(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, since a value such as offscreen would let Qt start without a
    // display and hide the very failure these tests look for. The rest of the environment is
    // passed on.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-snapshot"), args);
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

TEST(SnapshotCommand, HelpNeedsNoDisplay)
{
    for (const char *option : {"--help", "-h"}) {
        const Outcome run = runWithoutDisplay({QString::fromLatin1(option)});
        EXPECT_EQ(run.exitCode, 0) << option << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("mirune-snapshot [options] OUT.png NAME")))
            << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral("[PREFIX_MODE [WAIT_MS [SPEED]]]"))) << run.out.toStdString();
    }
}

TEST(SnapshotCommand, VersionNeedsNoDisplay)
{
    const Outcome run = runWithoutDisplay({QStringLiteral("--version")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The line end is part of the expected text, so a version with anything after it fails.
    // MIRUNE_VERSION must be set for the test run.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("mirune-snapshot ") + qEnvironmentVariable("MIRUNE_VERSION") + u'\n'))
        << run.out.toStdString();
}

TEST(SnapshotCommand, WrongCommandLineIsAUsageErrorWithoutDisplay)
{
    // In order: no arguments, no NAME, a sixth argument where five are the most, a mode that is no
    // number, a mode of 3, a negative wait and an unknown option.
    for (const QStringList &args : {QStringList{}, QStringList{QStringLiteral("out.png")},
                                    QStringList{"a", "b", "1", "2", "3", "4"}, QStringList{"a", "b", "x"},
                                    QStringList{"a", "b", "3"}, QStringList{"a", "b", "1", "-5"},
                                    QStringList{"--bogus", "a", "b"}}) {
        const Outcome run = runWithoutDisplay(args);
        EXPECT_EQ(run.exitCode, 2) << args.join(u' ').toStdString() << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("usage: mirune-snapshot"))) << run.err.toStdString();
    }
}

} // namespace
