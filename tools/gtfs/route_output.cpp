/*
 * Checks and encodes an imported route, then writes its route file and announcement file into the
 * folder. Each goes to a temporary first, and commits start only when both are fully written.
 * Failures throw ImportError with the path or the trip in the message.
 */
#include "gtfs/route_output.h"

#include "gtfs/import_error.h"

#include "fare/route_file.h"
#include "helperlib/file_error_text.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>
#include <memory>

namespace gtfs {
namespace {

// Returns the file still uncommitted. If it is destroyed that way, QSaveFile discards the
// temporary and an existing file keeps its contents.
std::unique_ptr<QSaveFile> staged(const QString &path, const QByteArray &bytes)
{
    auto file = std::make_unique<QSaveFile>(path);
    // Cleared so that a value left by an earlier call is not taken for the cause of this failure.
    errno = 0;
    if (!file->open(QIODevice::WriteOnly) || file->write(bytes) != bytes.size())
        throw ImportError(QStringLiteral("%1 に書き込めません：%2").arg(path, helperlib::fileErrorText(*file)));
    return file;
}

} // namespace

void writeRouteOutput(const QString &folder, int routeNumber, const ImportedRoute &route)
{
    QString error;
    // Checked before the folder is made, so refused records leave no new folder behind.
    if (!fare::checkRouteRecords(route.rows, &error))
        throw ImportError(QStringLiteral("便「%1」：%2").arg(route.tripId, error));
    if (!QDir().mkpath(folder))
        throw ImportError(QStringLiteral("%1：フォルダーを作れません。").arg(folder));
    const QDir dir(folder);
    const QString number = QString::number(routeNumber);
    // Both temporaries are complete before either replaces its file.
    std::unique_ptr<QSaveFile> routeFile =
        staged(dir.filePath(number + QStringLiteral(".hy3")), fare::encodeRouteFile(route.rows));
    std::unique_ptr<QSaveFile> tapeFile =
        staged(dir.filePath(number + QStringLiteral("tp.csv")), encodeAnnouncementFile(route.tape));
    for (QSaveFile *file : {routeFile.get(), tapeFile.get()})
        if (!file->commit())
            throw ImportError(QStringLiteral("%1 に書き込めません：%2").arg(file->fileName(), helperlib::fileErrorText(*file)));
}

} // namespace gtfs
