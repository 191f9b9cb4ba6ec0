/*
 * Carries signals out of the handler: it writes a byte to one end of a socket pair, and the
 * notifier on the other end turns that into quitRequested from the event loop.
 */
#include "app/quit_signals.h"

#include <array>
#include <cerrno>

#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace app {
namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGINT};

// [0] is written by the handler, [1] read by the notifier.
int signalPipe[2] = {-1, -1};

void onSignal(int number)
{
    // write() may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char byte = char(number);
    // Async-signal-safe; a full pipe already holds a quit request.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
    errno = saved;
}

void setHandler(int number, void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(number, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // Non-blocking at both ends: the handler cannot hang on a full buffer, and readSignal() stops
    // once the buffer is empty.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(signalPipe[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &QuitSignals::readSignal);
    for (const int number : kQuitSignals)
        setHandler(number, onSignal);
}

QuitSignals::~QuitSignals()
{
    if (!notifier_)
        return;
    // The handlers go first, or a signal could write to a closed or reused descriptor.
    for (const int number : kQuitSignals)
        setHandler(number, SIG_DFL);
    notifier_.reset();
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void QuitSignals::readSignal()
{
    // Several signals in a row ask for one quit.
    char byte = 0;
    // SIGTERM (15) followed by SIGINT (2) before the read emits once, with 2.
    int last = 0;
    while (::read(signalPipe[1], &byte, 1) == 1)
        last = byte;
    if (last != 0)
        Q_EMIT quitRequested(last);
}

} // namespace app
