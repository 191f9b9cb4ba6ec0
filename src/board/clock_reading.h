#pragma once
// What the board's two clock panels show: the hours and minutes of the time of
// day, read the way the board reads its "hh:mm:ss" clock text.

#include <QTime>
#include <optional>

namespace board {

struct ClockReading {
    double hours = 0;
    double minutes = 0;
};

// Nothing for an invalid time: the panels then keep what they show.
std::optional<ClockReading> clockReading(const QTime &time);

} // namespace board
