/*
 * Loads a route in stages that each can refuse it: check the start position, build the path, open
 * and read the file, then decode the count and the records. Each refusal returns a status and a
 * text for the operator. The table and the state are written only after the last stage that can
 * fail, so a refused route leaves the previous one in use.
 */
#include "fare/route_load.h"

#include "fare/route_file.h"
#include "helperlib/file_error_text.h"
#include "helperlib/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <optional>

namespace fare {

namespace {

RouteLoadResult failure(const QString &description)
{
    return {RouteLoadStatus::Failed, description};
}

// Tells a missing file from a missing folder, and says why anything else
// that is no regular file was not opened.
RouteLoadResult openFailure(const helperlib::RegularFileCheck &check, const QString &path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    // Tested before Missing, since a file in a missing folder is missing too and would otherwise
    // be reported as an unregistered route.
    if (!info.dir().exists())
        return failure(QStringLiteral("運賃データのフォルダ %1 がありません（%2）。")
                           .arg(QDir::toNativeSeparators(info.path()), shown));
    // The folder looked in, whole: an empty setting is the working folder.
    if (check.status == helperlib::RegularFileCheck::Status::Missing)
        return {RouteLoadStatus::NotFound, kRouteNotFoundMessage
                                               + QStringLiteral("\r\n（探したフォルダ：%1）")
                                                     .arg(QDir::toNativeSeparators(info.absolutePath()))};
    return failure(QStringLiteral("運賃データファイル %1 を開けません：%2").arg(shown, check.reason));
}

std::optional<QByteArray> readBounded(QFile &file)
{
    // An empty result can mean an empty file or a failed read, so error() decides. An empty file
    // passes on to readRouteCount, which reports the missing count.
    QByteArray bytes = file.read(kMaxRouteFileBytes);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void fill(FareTable &table, const std::vector<FareRow> &records)
{
    // Cleared first so that a shorter route does not keep rows of the longer one before it.
    table.ClearFareData();
    for (size_t i = 0; i < records.size(); ++i)
        table.SetFareRow(static_cast<int>(i) + 1, records[i]);
}

} // namespace

RouteLoadResult LoadRouteFile(FareTable &table, RouteState &state, const QString &folder,
                              const QString &routeDigits, qint16 startPos)
{
    if (startPos < 1 || startPos > kFareRows - 1)
        return failure(QStringLiteral("区間 %1 は 1 から %2 の範囲にありません。").arg(startPos).arg(kFareRows - 1));
    const std::optional<QString> path = routeFilePath(folder, routeDigits);
    if (!path)
        return failure(QStringLiteral("系統番号「%1」は 9 桁までの数字ではありません。").arg(routeDigits));
    QFile file;
    if (const helperlib::RegularFileCheck check = helperlib::openRegularFile(file, *path); !check.isRegular())
        return openFailure(check, *path);
    // Cleared so that a value left by an earlier call cannot pass for the cause of a failed read.
    errno = 0;
    const std::optional<QByteArray> bytes = readBounded(file);
    // Read before the close, which may set errno again.
    const QString reason = bytes ? QString() : helperlib::fileErrorText(file);
    file.close();
    const QString shown = QDir::toNativeSeparators(*path);
    if (!bytes)
        return failure(QStringLiteral("運賃データファイル %1 を読めません：%2").arg(shown, reason));

    RouteFileError error;
    const std::optional<qint16> count = readRouteCount(*bytes, &error);
    if (!count)
        return failure(QStringLiteral("%1\n（%2）").arg(error.description, shown));
    // Must come before the next test, which a count of 0 would also meet (-1 < startPos).
    if (*count == 0)
        return {RouteLoadStatus::Empty, kRouteEmptyMessage};
    // The last record cannot be a start: 20 records accept 1 to 19, and a single record accepts
    // none. A negative count also ends here.
    if (*count - 1 < startPos)
        return {RouteLoadStatus::StartBeyondData, kStartBeyondDataMessage};
    const auto records = readRouteRecords(*bytes, *count, &error);
    if (!records)
        return failure(QStringLiteral("%1\n（%2）").arg(error.description, shown));

    fill(table, *records);
    // The digits are kept as given, leading zeros included. Start 5 gives CurPos 4.
    state = {routeDigits, startPos, static_cast<qint16>(startPos - 1), *count};
    return {RouteLoadStatus::Loaded, {}};
}

} // namespace fare
