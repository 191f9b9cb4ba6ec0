#pragma once
// Writing an imported route into one folder: <number>.hy3, the announcement
// file <number>tp.csv, the English names <number>names.csv and, when the
// feed has English names, the English announcements <number>tp_en.csv. All
// go to temporaries first and are put in place only when every one is
// complete.

#include "gtfs/route_import.h"

#include <QString>

namespace gtfs {

struct WrittenRoute {
    QString routeFile;
    QString tapeFile;
    QString englishTapeFile;  // empty when none was written
    QString namesFile;
    QString removedEnglishTape;  // an English tape of the route before, removed because the feed has no English names
};

// Creates folder when missing. Throws ImportError when a file cannot be
// written or a file of that name is no regular file (a FIFO, a device); the
// existing files are then left as they were.
WrittenRoute writeRouteOutput(const QString &folder, int routeNumber, const ImportedRoute &route);

} // namespace gtfs
