#pragma once
// The route data file <route>.hy3: a signed 16-bit record count, then that
// many records of (uint16 name length, CP932 name, int16 ticket number,
// 150 x int16 columns), little-endian, no padding.
//
// The reader works on the file's bytes and checks every length before it
// reads, so a short or hostile file gives a description with the record and
// byte offset and never reads past the end.

#include "fare/fare_table.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace fare {

constexpr qint64 kCountBytes = 2;
constexpr qint64 kRecordFixedBytes = 2 + 2 + 2 * kFareColumns;  // 304 + name
constexpr qint64 kMaxNameBytes = 0xFFFF;
// No route file that the board accepts is longer: bytes beyond are never read.
constexpr qint64 kMaxRouteFileBytes = kCountBytes + kFareRows * (kRecordFixedBytes + kMaxNameBytes);

struct RouteFileError {
    QString description;  // what is wrong and where, for the user
    int record = 0;       // 1-based record, 0 for the count
    qint64 offset = 0;    // byte offset in the file where the fault lies
};

// The record count at offset 0, or nothing (and *error) when the file is
// shorter than the count.
std::optional<qint16> readRouteCount(const QByteArray &bytes, RouteFileError *error);

// The `count` records that follow the count. A count below 0 or above 301
// fails before anything is read; so does a file that ends inside a record.
// On success *end (when given) receives the offset after the last record.
std::optional<std::vector<FareRow>> readRouteRecords(const QByteArray &bytes, int count,
                                                     RouteFileError *error, qint64 *end = nullptr);

struct RouteFileContents {
    std::vector<FareRow> records;
    qint64 end = 0;  // offset after the last record; bytes beyond are not part of the route
};

// The count and the records together.
std::optional<RouteFileContents> decodeRouteFile(const QByteArray &bytes, RouteFileError *error);

// Whether records can be stored as a route file: at most 301 of them, every
// name held by CP932 in at most 65535 bytes. On failure *error names the
// record and what is wrong.
bool checkRouteRecords(const std::vector<FareRow> &records, QString *error);

// Encodes records as the bytes of a route file. Records that fail
// checkRouteRecords give an empty array (a route file has at least 2 bytes).
QByteArray encodeRouteFile(const std::vector<FareRow> &records);

// Writes a route file atomically (temporary file, then rename). On failure
// returns false, fills *error with what went wrong and leaves any existing
// file as it was.
bool writeRouteFile(const QString &path, const std::vector<FareRow> &records, QString *error);

// The numeric value of route digits: "00012" gives 12, "" and "00000" give
// 0. Nothing when the text holds anything but up to nine ASCII digits.
std::optional<int> routeNumber(const QString &routeDigits);

// The route file's path: the folder with the directory separator appended
// when it is not empty and does not end in "/" or "\", then the route number
// and ".hy3". Nothing when the digits are not a route number.
std::optional<QString> routeFilePath(const QString &folder, const QString &routeDigits);

} // namespace fare
