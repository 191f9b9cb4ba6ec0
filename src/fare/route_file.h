#pragma once
// The route data file <route>.hy3: a signed 16-bit record count, then that
// many records of (uint16 name length, CP932 name, int16 ticket number,
// 150 x int16 columns), little-endian, no padding.

#include "fare/fare_table.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace fare {

// Encodes records as the bytes of a route file.
QByteArray encodeRouteFile(const std::vector<FareRow> &records);

// Writes a route file atomically (temporary file, then rename). On failure
// returns false, fills *error with what went wrong and leaves any existing
// file as it was.
bool writeRouteFile(const QString &path, const std::vector<FareRow> &records, QString *error);

} // namespace fare
