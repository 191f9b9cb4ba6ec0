/*
 * Runs nested event loops on the calling thread that end on a timer, on a polled condition or on
 * an input event. Two of the waits keep user input out of the loop; the third lets it in and
 * relies on HeldInput to catch it. All share one depth count.
 */
#include "console/input_pause.h"

#include <QEventLoop>

namespace console {

namespace {

// A count rather than a flag: an event handled inside one wait may start another, and the outer
// one is still running when the inner ends.
int depth = 0;

class PauseScope {
public:
    PauseScope() { ++depth; }
    ~PauseScope() { --depth; }
    PauseScope(const PauseScope &) = delete;
    PauseScope &operator=(const PauseScope &) = delete;
};

} // namespace

void pauseWithoutInput(std::chrono::milliseconds duration, timing::Clock &clock)
{
    PauseScope scope;
    QEventLoop loop;
    clock.callAfter(duration, &loop, [&loop] { loop.quit(); });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void waitWithoutInput(const std::function<bool()> &done, std::chrono::milliseconds poll, timing::Clock &clock)
{
    if (done())
        return;
    PauseScope scope;
    QEventLoop loop;
    // Each poll books the next; the bookings die with the loop.
    std::function<void()> check = [&] {
        if (done())
            loop.quit();
        else
            clock.callAfter(poll, &loop, check);
    };
    clock.callAfter(poll, &loop, check);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool waitHoldingInput(const std::function<bool()> &done, const HeldInput::Interrupt &interrupt,
                      std::chrono::milliseconds poll, timing::Clock &clock)
{
    if (done())
        return false;
    PauseScope scope;
    const HeldInput held(interrupt);
    QEventLoop loop;
    std::function<void()> check = [&] {
        // An interrupting event only sets a flag, so the loop quits at the next poll, up to one
        // interval later.
        if (held.interrupted() || done())
            loop.quit();
        else
            clock.callAfter(poll, &loop, check);
    };
    clock.callAfter(poll, &loop, check);
    // Every event but the held input runs, so the windows paint meanwhile.
    loop.exec();
    return held.interrupted();
}

bool inputPaused()
{
    return depth > 0;
}

} // namespace console
