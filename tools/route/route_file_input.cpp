/*
 * Reads a route file up to a size limit and decodes it, keeping two failures apart. A failed read
 * gives no result at all, while a failed decoding gives a result with the bytes and the error but
 * empty contents. readDecodedRouteFile reports either one and returns nothing, so its callers may
 * use contents without testing it.
 */
#include "route_file_input.h"

#include "command_line.h"

namespace routetool {

std::optional<RouteFileInput> readRouteFileInput(const QString &path, QString *error)
{
    std::optional<InputBytes> read = readInput(path, fare::kMaxRouteFileBytes, error);
    if (!read)
        return std::nullopt;
    RouteFileInput input;
    input.bytes = std::move(read->bytes);
    input.fileSize = read->size;
    input.contents = fare::decodeRouteFile(input.bytes, &input.error);
    return input;
}

std::optional<RouteFileInput> readDecodedRouteFile(const char *subcommand, const QString &path)
{
    QString error;
    std::optional<RouteFileInput> input = readRouteFileInput(path, &error);
    if (!input) {
        report(subcommand, error);
        return std::nullopt;
    }
    if (!input->contents) {
        report(subcommand, QStringLiteral("%1: %2").arg(inputName(path), input->error.description));
        return std::nullopt;
    }
    return input;
}

} // namespace routetool
