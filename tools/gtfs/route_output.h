#pragma once
// Writing an imported route: <number>.hy3 and <number>tp.csv in one folder,
// both or neither. Both files go to temporaries first and are put in place
// only when both are complete.

#include "gtfs/route_import.h"

#include <QString>

namespace gtfs {

// Creates folder when missing. Throws ImportError when a file cannot be
// written; an existing file is then left as it was.
void writeRouteOutput(const QString &folder, int routeNumber, const ImportedRoute &route);

} // namespace gtfs
