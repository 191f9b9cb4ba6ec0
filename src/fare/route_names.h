#pragma once
// English names of a route's stops: the optional file <route>names.csv beside
// <route>.hy3, UTF-8 (a byte-order mark is allowed), the header "row,en" and
// one line per fare-table row that has an English name:
//
//   row,en
//   1,Maebashi Station
//   2,"Honcho 1-chome, North"
//
// A route without the file has no English names. What is wrong in a file
// (a row number that is no row, a row given twice, a row past the route's
// last) is a warning: the other names still count.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace fare {

// A names file longer than this is no names file (301 rows of long names
// stay far below it).
inline constexpr qint64 kMaxRouteNamesBytes = 1 << 20;

struct RouteNames {
    std::map<int, QString> english;  // by row, 1-based
    QStringList warnings;            // in Japanese, each naming the line
};

// A name as it is kept: blanks and zero-width no-break spaces (U+FEFF, which
// a decoder would take for a byte-order mark at the start of a field) cut
// from both ends, so that a name read back from the file written of it is
// the same name.
QString trimmedName(const QString &text);

// "12names.csv" for route 12.
QString routeNamesFileName(int route);
// The names file beside a route file: "dir/12names.csv" for "dir/12.hy3".
QString routeNamesPathFor(const QString &routeFilePath);

// The names of bytes read from a names file; rowCount is the number of rows
// of the route (0 when it is not known, which checks rows only against 301).
RouteNames parseRouteNames(const QByteArray &bytes, int rowCount);
// The names file at path: no names and no warnings when there is none; a
// warning when it cannot be read or is no regular file.
RouteNames readRouteNamesFile(const QString &path, int rowCount);
// The names of route in folder (the current folder when empty).
RouteNames readRouteNames(const QString &folder, int route, int rowCount);

// The bytes of a names file: UTF-8 without byte-order mark, CR LF.
QByteArray encodeRouteNames(const std::map<int, QString> &english);

} // namespace fare
