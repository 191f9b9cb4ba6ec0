#include "console/input_pause.h"

#include <QEventLoop>
#include <QTimer>

namespace console {

namespace {

int depth = 0;

class PauseScope {
public:
    PauseScope() { ++depth; }
    ~PauseScope() { --depth; }
    PauseScope(const PauseScope &) = delete;
    PauseScope &operator=(const PauseScope &) = delete;
};

} // namespace

void pauseWithoutInput(std::chrono::milliseconds duration)
{
    PauseScope scope;
    QEventLoop loop;
    QTimer::singleShot(duration, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void waitWithoutInput(const std::function<bool()> &done, std::chrono::milliseconds poll)
{
    if (done())
        return;
    PauseScope scope;
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    timer.start(poll);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool waitHoldingInput(const std::function<bool()> &done, const HeldInput::Interrupt &interrupt,
                      std::chrono::milliseconds poll)
{
    if (done())
        return false;
    PauseScope scope;
    const HeldInput held(interrupt);
    QEventLoop loop;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (held.interrupted() || done())
            loop.quit();
    });
    timer.start(poll);
    // Every event but the held input runs, so the windows paint meanwhile.
    loop.exec();
    return held.interrupted();
}

bool inputPaused()
{
    return depth > 0;
}

} // namespace console
