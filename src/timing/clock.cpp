/*
 * Runs callbacks at set times, either through Qt timers in real time or from a map, sorted by time
 * and then by call order, that advanceTo drains.
 */
#include "timing/clock.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

namespace timing {

namespace {

class RealClock final : public Clock {
public:
    RealClock() { timer_.start(); }
    Time now() const override { return Time(timer_.elapsed()); }
    void callAt(Time at, QObject *context, std::function<void()> callback) override
    {
        // A time already past gives delay 0, which still waits for the event loop.
        const Time delay = std::max(Time(0), at - now());
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(callback));
    }

private:
    QElapsedTimer timer_;
};

} // namespace

Clock &realClock()
{
    static RealClock clock;
    return clock;
}

void VirtualClock::callAt(Time at, QObject *context, std::function<void()> callback)
{
    // Past times are raised to now_, so advanceTo never sets the clock back.
    calls_.emplace(std::pair(std::max(at, now_), sequence_++), Call{context, std::move(callback)});
}

void VirtualClock::advanceTo(Time t)
{
    while (!calls_.empty() && calls_.begin()->first.first <= t) {
        auto first = calls_.begin();
        now_ = first->first.first;
        // Taken out before it runs, because the callback may itself change the map through callAt.
        Call call = std::move(first->second);
        calls_.erase(first);
        if (call.context)
            call.callback();
    }
    now_ = std::max(now_, t);
}

} // namespace timing
