#pragma once
// What the board refuses in a route beyond its bytes: check reports it as a
// failure, from-csv as a warning after writing.

#include <QString>

namespace routetool {

// Why the board cannot start a route of count records (0: it is "unregistered";
// 1: no start position, which runs from 1 to count - 1), or an empty text.
QString unusableRouteReason(qsizetype count);

} // namespace routetool
