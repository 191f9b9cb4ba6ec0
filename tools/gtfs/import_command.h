#pragma once
// The import-gtfs subcommand of mirune-route:
//   import-gtfs FEED --list
//   import-gtfs FEED --route ROUTE_ID [--trip TRIP_ID] --number N -o DIR [--strict] [--announce-reading]

#include "route/subcommand.h"

#include <QStringList>
#include <QTextStream>

namespace gtfs {

// The exit codes of every mirune-route subcommand.
constexpr int kExitOk = routetool::kExitOk;
constexpr int kExitFailed = routetool::kExitFailed;  // bad feed or a failed write: the message names file, line and value
constexpr int kExitUsage = routetool::kExitUsage;    // a wrong command line

// arguments: what follows "import-gtfs" on the command line. Returns the
// exit code; on failure the message goes to err and no file is written.
int runImportGtfs(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The same on standard output and standard error, for mirune-route.
int importGtfsMain(const QStringList &arguments);

} // namespace gtfs
