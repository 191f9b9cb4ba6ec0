#pragma once
// The rules of moving along a loaded route stop by stop and of the sound
// each step plays. Plain logic; the operation panel's buttons call it.

#include "fare/fare_table.h"

#include <QString>

#include <optional>

namespace fare {

enum class StepDirection { Back, Forward };

// The position after one step, or nothing at either end of the route (the
// step then does nothing at all: no sound, no redisplay).
std::optional<qint16> steppedPosition(const RouteState &route, StepDirection direction);

struct StepSoundOptions {
    bool byColumn = false;  // the sound is chosen by a column of the row reached
    int column = 1;         // 1..150
    QString always;         // the sound of every step
    QString byValue[3];     // the sounds of the column values 1, 2 and 3
    bool sync = false;      // the board changes only after the sound has ended
};

// The file to play on reaching row, empty for no sound.
QString stepSoundFile(const FareRow &row, const StepSoundOptions &options);

// The start position typed or chosen: its numeric value, 0 (also from an
// empty text) as 1, above 300 as 300.
qint16 startPosition(const QString &text);

} // namespace fare
