/*
 * Checks an imported route, encodes it and puts its files into a folder in two passes. staged
 * writes each file through its own FileWriter, and the commits begin only after the last of them
 * has succeeded. Any refusal on the way becomes an ImportError carrying the path and the writer's
 * reason.
 */
#include "gtfs/route_output.h"

#include "gtfs/import_error.h"

#include "announce/announcement_file.h"
#include "fare/route_file.h"
#include "fare/route_names.h"
#include "helperlib/file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>

#include <memory>
#include <vector>

namespace gtfs {
namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &why)
{
    throw ImportError(QStringLiteral("%1 に書き込めません：%2").arg(path, why));
}

std::unique_ptr<helperlib::FileWriter> staged(const QString &path, const QByteArray &bytes)
{
    auto file = std::make_unique<helperlib::FileWriter>(path);
    if (!file->write(bytes))
        cannotWrite(path, file->errorText());
    return file;
}

} // namespace

WrittenRoute writeRouteOutput(const QString &folder, int routeNumber, const ImportedRoute &route)
{
    QString error;
    // Comes before mkpath, so a route that fails the check does not leave a new folder behind.
    if (!fare::checkRouteRecords(route.rows, &error))
        throw ImportError(QStringLiteral("便「%1」：%2").arg(route.tripId, error));
    if (!QDir().mkpath(folder))
        throw ImportError(QStringLiteral("%1：フォルダーを作れません。").arg(folder));
    const QDir dir(folder);
    const QString number = QString::number(routeNumber);
    // The names decide, not the English tape: that one has a record for each announced stop even
    // when all its texts are empty.
    const bool english = !route.englishNames.empty();
    WrittenRoute written{dir.filePath(number + QStringLiteral(".hy3")), dir.filePath(number + QStringLiteral("tp.csv")),
                         english ? dir.filePath(number + QStringLiteral("tp_en.csv")) : QString(),
                         dir.filePath(fare::routeNamesFileName(routeNumber)), QString()};
    // Every temporary is complete before any file is replaced.
    std::vector<std::unique_ptr<helperlib::FileWriter>> files;
    files.push_back(staged(written.routeFile, fare::encodeRouteFile(route.rows)));
    files.push_back(staged(written.tapeFile, announce::encodeAnnouncementFile(route.tape)));
    // Written even without English names, so that names of an earlier import under this number do
    // not stay in use.
    files.push_back(staged(written.namesFile, fare::encodeRouteNames(route.englishNames)));
    if (english)
        files.push_back(staged(written.englishTapeFile, announce::encodeAnnouncementFile(route.englishTape)));
    for (const std::unique_ptr<helperlib::FileWriter> &file : files)
        if (!file->commit())
            cannotWrite(file->path(), file->errorText());
    // An English tape of the route before would speak other stops.
    const QString oldEnglish = dir.filePath(number + QStringLiteral("tp_en.csv"));
    // Runs after the commits, so a failed import keeps the old tape. The path is reported only
    // when a file was there and its removal worked.
    if (!english && QFileInfo(oldEnglish).isFile() && QFile::remove(oldEnglish))
        written.removedEnglishTape = oldEnglish;
    return written;
}

} // namespace gtfs
