#pragma once
// The time the program's waits and motions follow: what time it is, and
// "call me when it is t". The real clock is the steady wall clock and
// Qt's timers; a virtual clock moves only when its owner advances it, so a
// recording runs a three-second pause or a long sound in no wall time and
// the same way every run.

#include <QObject>
#include <QPointer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>

namespace timing {

using Time = std::chrono::milliseconds;

class Clock {
public:
    virtual ~Clock() = default;
    // Time since the clock started; it never runs backwards.
    virtual Time now() const = 0;
    // Calls callback on the context's thread once the clock has reached at;
    // never from inside this call. Nothing happens once context is gone.
    virtual void callAt(Time at, QObject *context, std::function<void()> callback) = 0;
    void callAfter(Time delay, QObject *context, std::function<void()> callback)
    {
        callAt(now() + delay, context, std::move(callback));
    }
};

// The process's steady clock with Qt's timers.
Clock &realClock();

// A clock that stands still until advanceTo() moves it. Due callbacks run in
// the order of their times, and of their calls for equal times.
class VirtualClock final : public Clock {
public:
    Time now() const override { return now_; }
    void callAt(Time at, QObject *context, std::function<void()> callback) override;
    // Moves to t (never backwards) and runs every callback due by then,
    // also those that the callbacks themselves add for times up to t; each
    // runs with now() at its own time.
    void advanceTo(Time t);
    std::size_t pending() const { return calls_.size(); }

private:
    struct Call {
        QPointer<QObject> context;
        std::function<void()> callback;
    };
    Time now_{0};
    std::uint64_t sequence_ = 0;
    std::map<std::pair<Time, std::uint64_t>, Call> calls_;
};

} // namespace timing
