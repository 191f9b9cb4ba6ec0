#pragma once
// The parts of a GTFS(-JP) feed the import reads: routes, trips, the stops
// of each trip in order, and the stops themselves. Each loader keeps only
// the rows it is asked for, so what the import holds follows from the route
// it imports, not from the size of the feed. Ids stay bytes as the feed
// writes them (UTF-8); names become text.

#include "gtfs/feed_source.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <vector>

namespace gtfs {

struct Route {
    QString id;
    QString shortName;
    QString longName;
};

struct Trip {
    QByteArray id;
    QByteArray routeId;
    QByteArray directionId;
    int line = 0;  // in trips.txt
};

struct Stop {
    QByteArray id;
    QString name;
    QByteArray zoneId;
    QByteArray parentId;
    int line = 0;  // in stops.txt
};

struct TripStop {
    QByteArray stopId;
    int sequence = 0;
    int line = 0;  // in stop_times.txt
    bool boarding = true;   // false where pickup_type is 1: nobody gets on
    bool alighting = true;  // false where drop_off_type is 1: nobody gets off
};

using StopMap = QHash<QByteArray, Stop>;
using TripStops = QHash<QByteArray, std::vector<TripStop>>;  // by trip_id, in stop_sequence order

std::vector<Route> loadRoutes(const FeedSource &source);
// Whether routes.txt has a route of that route_id.
bool hasRoute(const FeedSource &source, const QByteArray &routeId);
// The trips, in file order: of one route (and the trip alsoTripId whatever
// its route), or of every route when routeId is empty.
std::vector<Trip> loadTrips(const FeedSource &source, const QByteArray &routeId = {},
                            const QByteArray &alsoTripId = {});
// The stops of the given trips (of every trip when tripIds is empty).
TripStops loadTripStops(const FeedSource &source, const QSet<QByteArray> &tripIds = {});
// The stops of stopIds and their parent stations. Throws ImportError for a
// stop_id that stops.txt has twice.
StopMap loadStops(const FeedSource &source, const QSet<QByteArray> &stopIds);

// The stop a trip stop refers to; throws ImportError naming the line of
// stop_times.txt when stops.txt lacks it.
const Stop &stopOf(const StopMap &stops, const TripStop &tripStop);

// The name a passenger reads: a pole's own name ("…1番のりば") gives way
// to its parent station's name when the station has one.
const Stop &namingStop(const StopMap &stops, const Stop &stop);

// An id as messages show it.
inline QString shown(const QByteArray &id)
{
    return QString::fromUtf8(id);
}

} // namespace gtfs
