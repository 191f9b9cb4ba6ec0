#include "route_file_input.h"

#include "command_line.h"

#include <QFile>

namespace routetool {

std::optional<RouteFileInput> readRouteFileInput(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 を開けません：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    RouteFileInput input;
    input.fileSize = file.size();
    input.bytes = file.read(fare::kMaxRouteFileBytes);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 を読めません：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    input.contents = fare::decodeRouteFile(input.bytes, &input.error);
    return input;
}

std::optional<RouteFileInput> readDecodedRouteFile(const QString &path)
{
    QString error;
    std::optional<RouteFileInput> input = readRouteFileInput(path, &error);
    if (!input) {
        printErr(error);
        return std::nullopt;
    }
    if (!input->contents) {
        printErr(QStringLiteral("%1: %2").arg(path, input->error.description));
        return std::nullopt;
    }
    return input;
}

} // namespace routetool
