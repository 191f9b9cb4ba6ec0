#pragma once
// The motion of a scrolling stop name as a function of time. The strip
// moves left in passes, a fixed number per second; each pass moves it by
// Speed \ 200 + Speed / 200 pixels (integer plus real division). Once the
// strip has left the line at the left it jumps back beyond the right edge
// and the line stays empty for the start wait before the name re-enters.
//
// The model is plain arithmetic on the time it is given, so the speed does
// not depend on how often the host asks (its frame rate or its load), and
// tests drive it with a clock of their own.

#include <QtGlobal>

#include <chrono>

namespace controls {

using ScrollTime = std::chrono::milliseconds;

// One pass per millisecond: the pace the scroll loop was designed for
// (a 1 ms sleep per pass), so Speed 5 moves the name 25 pixels a second.
inline constexpr int kScrollPassesPerSecond = 1000;
inline constexpr ScrollTime kScrollPass{1000 / kScrollPassesPerSecond};

class ChimeiScroll {
public:
    // Starts a scroll at time now: the strip (stripWidth wide) stands at
    // startLeft until the first pass, one pass period later.
    void start(ScrollTime now, int startLeft, int stripWidth, int viewportWidth, qint16 speed,
               qint32 startWait);

    // Brings the position up to time now. Times before the last one are
    // taken as the last one (the clock never runs backwards for the strip).
    void advanceTo(ScrollTime now);

    // Speed and wait changes apply from time now on; the motion up to now
    // keeps the old values.
    void setSpeed(ScrollTime now, qint16 speed);
    void setStartWait(ScrollTime now, qint32 startWait);

    double left() const { return double(left_) / kUnitsPerPixel; }
    // Whether the strip waits beyond the right edge before re-entering.
    bool pausing() const { return pauseStart_ >= 0; }
    // How often the strip has left the line at the left since start().
    qint64 passesThrough() const { return passesThrough_; }

private:
    // Positions are kept in 1/200 pixel, the unit of Speed / 200, so that
    // the strip reaches the left edge on exactly the right pass.
    static constexpr qint64 kUnitsPerPixel = 200;

    qint64 whole() const;
    qint64 fraction() const;
    // Passes from the current state up to and including the one that takes
    // the strip off the left edge; 0 when the strip never gets there.
    qint64 passesToWrap() const;
    void wrap(ScrollTime at);
    void skipWholeCycles(ScrollTime now);

    qint64 pos_ = 0;      // value the next pass starts from
    qint64 left_ = 0;
    qint64 nextPass_ = 0; // ms
    qint64 pauseStart_ = -1;
    qint64 lastNow_ = 0;
    int stripWidth_ = 0;
    int viewportWidth_ = 0;
    qint16 speed_ = 0;
    qint32 startWait_ = 0;
    qint64 passesThrough_ = 0;
};

} // namespace controls
