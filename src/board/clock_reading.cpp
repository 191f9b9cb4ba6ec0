/*
 * Cuts hours and minutes out of the time's text form: 09:05:30 gives 9 and 5.
 */
#include "board/clock_reading.h"

#include <QString>

namespace board {

std::optional<ClockReading> clockReading(const QTime &time)
{
    if (!time.isValid())
        return std::nullopt;
    const QString text = time.toString(QStringLiteral("HH:mm:ss"));
    return ClockReading{text.mid(0, 2).toDouble(), text.mid(3, 2).toDouble()};
}

} // namespace board
