#include "fare/stepping.h"

#include <algorithm>

namespace fare {

namespace {

constexpr int kLastStartPos = kFareRows - 1;  // 300

} // namespace

std::optional<qint16> steppedPosition(const RouteState &route, StepDirection direction)
{
    if (direction == StepDirection::Back) {
        if (route.CurPos <= 0)
            return std::nullopt;
        return static_cast<qint16>(route.CurPos - 1);
    }
    // The table holds 301 rows whatever a file's count said, so stepping
    // never leaves the rows that a load can have filled.
    const int last = std::min<int>(route.RowCount, kFareRows) - 1;
    if (route.CurPos >= last)
        return std::nullopt;
    return static_cast<qint16>(route.CurPos + 1);
}

QString stepSoundFile(const FareRow &row, const StepSoundOptions &options)
{
    if (!options.byColumn)
        return options.always;
    if (options.column < 1 || options.column > kFareColumns)
        return {};
    const qint16 value = row.Columns[static_cast<std::size_t>(options.column - 1)];
    if (value < 1 || value > 3)
        return {};
    return options.byValue[value - 1];
}

qint16 startPosition(const QString &text)
{
    // Only digits reach here (lists and keypad), at most three of them.
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value <= 0)
        return 1;
    return static_cast<qint16>(std::min<qlonglong>(value, kLastStartPos));
}

} // namespace fare
