// SIGTERM and SIGINT reach the event loop as a request instead of ending the
// process, several in a row as one request; without the handlers again
// (after the object is gone) the default action is back.
#include "app/quit_signals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

namespace app {
namespace {

TEST(QuitSignals, ReachTheEventLoopAsOneRequest)
{
    for (const int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        QuitSignals signalsToQuit;
        ASSERT_TRUE(signalsToQuit.installed());
        QSignalSpy requests(&signalsToQuit, &QuitSignals::quitRequested);
        ASSERT_EQ(::raise(number), 0);
        ASSERT_EQ(::raise(number), 0);
        ASSERT_TRUE(requests.wait(5000));
        EXPECT_EQ(requests.count(), 1);
        EXPECT_EQ(requests.at(0).at(0).toInt(), number);
    }
    struct sigaction now {};
    ::sigaction(SIGTERM, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

} // namespace
} // namespace app
