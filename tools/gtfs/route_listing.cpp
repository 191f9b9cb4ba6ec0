/*
 * Builds the text of --list: every route in file order, and under it one line for each distinct
 * stop pattern. Tables are loaded once, trips are grouped by route, and the first trip of a
 * pattern stands for all of them, supplying both the end stops and the id shown.
 */
#include "gtfs/route_listing.h"

#include "gtfs/feed.h"
#include "gtfs/stop_patterns.h"

#include <QHash>

namespace gtfs {
namespace {

// The trip must have at least one stop, as front() and back() need one; patternLine makes sure of
// that before calling.
QString stopName(const StopMap &stops, const TripStops &tripStops, const QString &tripId, bool last)
{
    const std::vector<TripStop> &ofTrip = tripStops.value(tripId);
    const TripStop &tripStop = last ? ofTrip.back() : ofTrip.front();
    return namingStop(stops, stopOf(stops, tripStop)).name;
}

QString patternLine(const StopPattern &pattern, const StopMap &stops, const TripStops &tripStops)
{
    const QString direction = pattern.directionId.isEmpty() ? QStringLiteral("-") : pattern.directionId;
    const QString &trip = pattern.tripIds.front();
    // Has to come before the names are looked up, because such a trip has neither a first nor a
    // last stop.
    if (pattern.stopIds.isEmpty())
        return QStringLiteral("  停留所のない便 %1 本、便 %2\n").arg(pattern.tripIds.size()).arg(trip);
    return QStringLiteral("  %1 便、停留所 %2 か所、%3 → %4、方向 %5、便 %6\n")
        .arg(pattern.tripIds.size())
        .arg(pattern.stopIds.size())
        .arg(stopName(stops, tripStops, trip, false), stopName(stops, tripStops, trip, true), direction, trip);
}

} // namespace

QString routeListing(const FeedSource &source)
{
    const std::vector<Route> routes = loadRoutes(source);
    // Trips whose route_id is not in routes.txt are collected here but not listed, since the
    // output follows routes.
    QHash<QString, std::vector<Trip>> tripsByRoute;
    for (const Trip &trip : loadTrips(source))
        tripsByRoute[trip.routeId].push_back(trip);
    const StopMap stops = loadStops(source);
    const TripStops tripStops = loadTripStops(source);

    QString text;
    for (const Route &route : routes) {
        text += QStringLiteral("系統 %1  %2  %3\n")
                    .arg(route.id, route.shortName.isEmpty() ? QStringLiteral("-") : route.shortName,
                         route.longName.isEmpty() ? QStringLiteral("-") : route.longName);
        const std::vector<Trip> trips = tripsByRoute.value(route.id);
        if (trips.empty())
            text += QStringLiteral("  便なし\n");
        for (const StopPattern &pattern : stopPatterns(trips, tripStops))
            text += patternLine(pattern, stops, tripStops);
    }
    return text;
}

} // namespace gtfs
