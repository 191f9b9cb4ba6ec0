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

bool inputPaused()
{
    return depth > 0;
}

} // namespace console
