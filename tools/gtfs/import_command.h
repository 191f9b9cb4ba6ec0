#pragma once
// The import-gtfs subcommand of mirune-route:
//   import-gtfs FEED --list
//   import-gtfs FEED --route ROUTE_ID [--trip TRIP_ID] --number N -o DIR [--strict]

#include <QStringList>
#include <QTextStream>

namespace gtfs {

// arguments: what follows "import-gtfs" on the command line. Returns the
// exit code: 0 on success, 1 on bad input or a failed write (the message
// goes to err and no file is written).
int runImportGtfs(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace gtfs
