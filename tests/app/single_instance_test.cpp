// One run per settings file: a second run hands over to the first, which is
// asked to show its windows; a socket left by a crash is replaced; runs on
// different settings files never meet.
#include "app/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace app {
namespace {

TEST(SingleInstance, TheSocketFollowsTheSettingsFile)
{
    const QString runtime = QStringLiteral("/run/user/1000");
    const QString a = instanceSocketName(QStringLiteral("/home/u/.config/mirune/mirune.in4"), runtime);
    EXPECT_EQ(a, instanceSocketName(QStringLiteral("/home/u/.config/mirune/../mirune/mirune.in4"), runtime));
    EXPECT_NE(a, instanceSocketName(QStringLiteral("/tmp/e2e-1/bin/mirune.in4"), runtime));
    EXPECT_TRUE(a.startsWith(runtime + QStringLiteral("/mirune-")));
    EXPECT_LT(QFile::encodeName(a).size(), 100);
}

TEST(SingleInstance, ASecondRunHandsOverAndTheFirstIsAskedToShowItself)
{
    QTemporaryDir runtime;
    const QString name = instanceSocketName(QStringLiteral("/x/mirune.in4"), runtime.path());
    SingleInstance first(name);
    ASSERT_FALSE(first.handedOver());
    ASSERT_TRUE(first.listening()) << first.error().toStdString();
    QSignalSpy asked(&first, &SingleInstance::activationRequested);

    // The second run blocks until the first answers, so it runs beside this
    // thread's event loop.
    std::atomic<bool> done{false};
    bool handedOver = false;
    bool listening = true;
    std::thread secondRun([&] {
        SingleInstance second(name);
        handedOver = second.handedOver();
        listening = second.listening();
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    secondRun.join();
    EXPECT_TRUE(handedOver);
    EXPECT_FALSE(listening);
    EXPECT_EQ(asked.count(), 1);
}

// A socket file that nobody listens on, as a run killed with SIGKILL leaves.
TEST(SingleInstance, ASocketLeftByACrashIsReplaced)
{
    QTemporaryDir runtime;
    const QString name = instanceSocketName(QStringLiteral("/x/mirune.in4"), runtime.path());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, QFile::encodeName(name).constData(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(name));

    SingleInstance run(name);
    EXPECT_FALSE(run.handedOver());
    EXPECT_TRUE(run.listening()) << run.error().toStdString();
}

} // namespace
} // namespace app
