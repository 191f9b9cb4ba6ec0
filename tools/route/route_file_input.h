#pragma once
// Reading a route file from the command line the way the board reads it.

#include "fare/route_file.h"

#include <QString>

#include <optional>

namespace routetool {

struct RouteFileInput {
    QByteArray bytes;    // what the board would read (at most kMaxRouteFileBytes)
    qint64 fileSize = 0;
    std::optional<fare::RouteFileContents> contents;  // empty when decoding failed
    fare::RouteFileError error;
};

// Fails (with *error) only when the file cannot be opened or read; "-" reads
// standard input.
std::optional<RouteFileInput> readRouteFileInput(const QString &path, QString *error);

// Reads and decodes a route file for a subcommand: when the file cannot be
// read or decoded, says why on standard error and returns nothing.
std::optional<RouteFileInput> readDecodedRouteFile(const char *subcommand, const QString &path);

} // namespace routetool
