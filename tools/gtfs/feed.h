#pragma once
// The parts of a GTFS(-JP) feed the import reads: routes, trips, the stops
// of each trip in order, and the stops themselves.

#include "gtfs/csv_table.h"
#include "gtfs/feed_source.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace gtfs {

struct Route {
    QString id;
    QString shortName;
    QString longName;
};

struct Trip {
    QString id;
    QString routeId;
    QString directionId;
    int line = 0;  // in trips.txt
};

struct Stop {
    QString id;
    QString name;
    QString zoneId;
    QString parentId;
    int line = 0;  // in stops.txt
};

struct TripStop {
    QString stopId;
    int sequence = 0;
    int line = 0;  // in stop_times.txt
    bool boarding = true;   // false where pickup_type is 1: nobody gets on
    bool alighting = true;  // false where drop_off_type is 1: nobody gets off
};

using StopMap = QHash<QString, Stop>;
using TripStops = QHash<QString, std::vector<TripStop>>;  // by trip_id, in stop_sequence order

// A feed file that must be there; throws ImportError naming it when absent.
CsvTable readTable(const FeedSource &source, const QString &fileName);
std::optional<CsvTable> readOptionalTable(const FeedSource &source, const QString &fileName);

std::vector<Route> loadRoutes(const FeedSource &source);
std::vector<Trip> loadTrips(const FeedSource &source);  // in file order
StopMap loadStops(const FeedSource &source);
// The stops of the given trips (of every trip when tripIds is empty).
TripStops loadTripStops(const FeedSource &source, const QSet<QString> &tripIds = {});

// The stop a trip stop refers to; throws ImportError naming the line of
// stop_times.txt when stops.txt lacks it.
const Stop &stopOf(const StopMap &stops, const TripStop &tripStop);

// The name a passenger reads: a pole's own name ("…1番のりば") gives way
// to its parent station's name when the station has one.
const Stop &namingStop(const StopMap &stops, const Stop &stop);

} // namespace gtfs
