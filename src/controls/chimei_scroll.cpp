/*
 * Computes where the strip stands from elapsed time alone, with arithmetic in place of stepping
 * each pass. advanceTo asks passesToWrap whether the passes now due take the strip off the line;
 * if so, wrap begins the pause and skipWholeCycles drops full repeats. start must come first, as
 * it sets the sizes and the time base.
 */
#include "chimei_scroll.h"

namespace controls {

namespace {

constexpr qint64 kPassMs = kScrollPass.count();

} // namespace

void ChimeiScroll::start(ScrollTime now, int startLeft, int stripWidth, int viewportWidth,
                         qint16 speed, qint32 startWait)
{
    stripWidth_ = stripWidth;
    viewportWidth_ = viewportWidth;
    speed_ = speed;
    startWait_ = startWait;
    // Passes count from the right edge, not from startLeft, so a name standing at 0 jumps there on
    // the first pass.
    pos_ = viewportWidth * kUnitsPerPixel;
    left_ = qint64(startLeft) * kUnitsPerPixel;
    lastNow_ = now.count();
    nextPass_ = lastNow_ + kPassMs;
    pauseStart_ = -1;
    passesThrough_ = 0;
}

qint64 ChimeiScroll::whole() const
{
    return qint64(speed_ / 200) * kUnitsPerPixel; // integer division, toward zero
}

// The full quotient, not a remainder: at Speed 450 a pass moves 2 + 2.25 pixels.
qint64 ChimeiScroll::fraction() const
{
    return speed_; // Speed / 200 pixels
}

qint64 ChimeiScroll::passesToWrap() const
{
    const qint64 step = whole() + fraction();
    // Also keeps a zero divisor out of the division below; a negative speed moves the strip right.
    if (step <= 0)
        return 0;
    const qint64 limit = -qint64(stripWidth_) * kUnitsPerPixel;
    const qint64 firstLeft = pos_ - whole();
    if (firstLeft <= limit)
        return 1;
    // Smallest k with firstLeft - (k - 1) * step <= limit.
    return (firstLeft - limit + step - 1) / step + 1;
}

void ChimeiScroll::wrap(ScrollTime at)
{
    left_ = viewportWidth_ * kUnitsPerPixel;
    pos_ = left_ - fraction();
    pauseStart_ = at.count();
    nextPass_ = pauseStart_ + qMax(startWait_, 0) + kPassMs;
    ++passesThrough_;
}

void ChimeiScroll::skipWholeCycles(ScrollTime now)
{
    // From one wrap to the next the motion repeats exactly, so whole cycles
    // are skipped instead of stepped (after a long stall, say).
    const qint64 passes = passesToWrap();
    if (passes == 0)
        return;
    // With strip and line both 432 wide, Speed 5 and a 1500 ms wait: 1500 + 34560 = 36060 ms.
    const qint64 period = qMax(startWait_, 0) + passes * kPassMs;
    const qint64 cycles = (now.count() - pauseStart_) / period;
    if (cycles <= 0)
        return;
    pauseStart_ += cycles * period;
    nextPass_ += cycles * period;
    passesThrough_ += cycles;
}

void ChimeiScroll::advanceTo(ScrollTime now)
{
    const qint64 t = qMax(now.count(), lastNow_);
    lastNow_ = t;
    while (nextPass_ <= t) {
        pauseStart_ = -1;
        const qint64 due = (t - nextPass_) / kPassMs + 1;
        const qint64 toWrap = passesToWrap();
        if (toWrap == 0 || due < toWrap) {
            const qint64 step = whole() + fraction();
            left_ = pos_ - whole() - (due - 1) * step;
            pos_ -= due * step;
            nextPass_ += due * kPassMs;
            return;
        }
        wrap(ScrollTime(nextPass_ + (toWrap - 1) * kPassMs));
        // Less than one cycle remains after this, so the loop runs at most once more.
        skipWholeCycles(ScrollTime(t));
    }
}

void ChimeiScroll::setSpeed(ScrollTime now, qint16 speed)
{
    advanceTo(now);
    speed_ = speed;
}

void ChimeiScroll::setStartWait(ScrollTime now, qint32 startWait)
{
    advanceTo(now);
    startWait_ = startWait;
    // Cutting the wait from 1500 to 200 when 900 ms have passed resumes at 901, not at a time
    // already gone.
    if (pausing())
        nextPass_ = qMax(pauseStart_ + qMax(startWait_, 0) + kPassMs, lastNow_ + kPassMs);
}

} // namespace controls
