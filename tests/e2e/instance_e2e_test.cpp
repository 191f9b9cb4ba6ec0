// The real mirune ends the ways a desktop ends programs: SIGTERM (a service
// manager, `timeout`, the logout) and SIGINT (Ctrl-C) after a sound has
// played end it at once with its settings saved, as a confirmed quit does;
// a second start on the same settings hands over to the first and ends; a
// run killed outright leaves nothing that blocks the next start.
#include "x_session.h"

#include "settings/settings_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <csignal>

namespace {

using namespace e2e;

// The operation panel's keypad: "系統", "1", "リセット".
constexpr QPoint KeyRoute(71, 130);
constexpr QPoint Key1(39, 102);
constexpr QPoint KeypadReset(70, 156);

class InstanceE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        exe = privateMirune(programDir);
        ASSERT_FALSE(exe.isEmpty());
        settingsFile = QFileInfo(exe).absolutePath() + QStringLiteral("/mirune.in4");
    }

    QProcess &start()
    {
        QProcess &program = x.start(exe, {}, programDir.path());
        // The newest run's panel: an older one has gone or is still there.
        panel = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("集中操作盤"));
        return program;
    }

    void click(QPoint at)
    {
        x.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), panel,
                                          QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                                          QStringLiteral("1")});
    }

    static bool ends(QProcess &program, std::chrono::milliseconds within)
    {
        return program.state() == QProcess::NotRunning || program.waitForFinished(int(within.count()));
    }

    XSession x;
    QTemporaryDir programDir;
    QString exe;
    QString settingsFile;
    QString panel;
};

// With the demo's settings route 1's reset plays its route-setting sound,
// which opens the audio device; the signal then still ends the run, and the
// settings file is written again.
TEST_F(InstanceE2E, QuitSignalsAfterASoundEndTheRunAndSaveTheSettings)
{
    const QString demoSettings = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/demo_settings/mirune.in4");
    for (const int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        QFile::remove(settingsFile);
        ASSERT_TRUE(QFile::copy(demoSettings, settingsFile));
        const QDateTime old = QDateTime::currentDateTime().addYears(-1);
        {
            QFile file(settingsFile);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
        }
        QProcess &program = start();
        for (QPoint at : {KeyRoute, Key1, KeypadReset})
            click(at);
        // The lamp test lasts three seconds; the sound plays meanwhile.
        QThread::msleep(1500);
        ASSERT_EQ(::kill(pid_t(program.processId()), signalNumber), 0);
        ASSERT_TRUE(ends(program, 10s)) << "still running after the signal";
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_GT(QFileInfo(settingsFile).lastModified(), old.addDays(1)) << "the settings were not saved";
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(settings::decodeSettingsFile(file.readAll(), nullptr));
    }
}

// A settings file cut short makes the start's last step show its message
// box before the event loop runs; a signal then still ends the run, and
// the file is kept aside and saved whole.
TEST_F(InstanceE2E, ASignalWhileTheStartShowsAMessageEndsTheRun)
{
    QFile demo(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/demo_settings/mirune.in4"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray cut = demo.readAll().chopped(1);
    {
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(cut);
    }
    QProcess &program = start();
    QThread::msleep(1500);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(ends(program, 10s)) << "still running after the signal";
    EXPECT_EQ(program.exitCode(), 0);
    QFile kept(settingsFile + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), cut);
    QFile saved(settingsFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(settings::decodeSettingsFile(saved.readAll(), nullptr));
}

// Nobody may be there to answer a message box when a signal ends the run:
// a save that fails then says why on standard error and the run still ends.
TEST_F(InstanceE2E, ASaveThatFailsAtASignalDoesNotHoldTheEnd)
{
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/demo_settings/mirune.in4"),
                            settingsFile));
    ASSERT_TRUE(QFile::setPermissions(settingsFile, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    QFile original(settingsFile);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    QProcess &program = start();
    QThread::msleep(1000);
    ASSERT_EQ(::kill(pid_t(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(ends(program, 10s)) << "still running after the signal";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardError()).contains(QStringLiteral("エラー Code:75")));
    QFile after(settingsFile);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

TEST_F(InstanceE2E, ASecondStartHandsOverToTheFirstAndACrashBlocksNothing)
{
    QProcess &first = start();
    QProcess &second = x.start(exe, {}, programDir.path());
    ASSERT_TRUE(ends(second, 20s)) << "a second Mirune runs on the same settings file";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Killed outright, the first leaves its socket behind.
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGKILL), 0);
    ASSERT_TRUE(ends(first, 10s));
    QProcess &third = start();
    EXPECT_EQ(third.state(), QProcess::Running);
    ASSERT_EQ(::kill(pid_t(third.processId()), SIGTERM), 0);
    EXPECT_TRUE(ends(third, 10s));
}

} // namespace
