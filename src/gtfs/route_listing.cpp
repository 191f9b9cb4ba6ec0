/*
 * Builds the listing text from a whole feed. routeListing groups the trips of each route by stop
 * pattern before it loads any stops, because the groups tell which stop names will be shown. The
 * text is then put together in the order of the routes, with the names taken from that smaller
 * stop map.
 */
#include "gtfs/route_listing.h"

#include "gtfs/feed.h"
#include "gtfs/stop_patterns.h"

#include <QHash>

namespace gtfs {
namespace {

struct RouteTrips {
    Route route;
    std::vector<StopPattern> patterns;
};

QString stopName(const StopMap &stops, const TripStops &tripStops, const QByteArray &tripId, bool last)
{
    // Dereferenced without a check: patternLine calls this only for a pattern with stops, whose
    // first trip therefore has an entry that is not empty.
    const std::vector<TripStop> &ofTrip = *tripStops.constFind(tripId);
    const TripStop &tripStop = last ? ofTrip.back() : ofTrip.front();
    return namingStop(stops, stopOf(stops, tripStop)).name;
}

QString patternLine(const StopPattern &pattern, const StopMap &stops, const TripStops &tripStops)
{
    const QString direction = pattern.directionId.isEmpty() ? QStringLiteral("-") : shown(pattern.directionId);
    const QByteArray &trip = pattern.tripIds.front();
    if (pattern.stopIds.isEmpty())
        return QStringLiteral("  停留所のない便 %1 本、便 %2\n").arg(pattern.tripIds.size()).arg(shown(trip));
    return QStringLiteral("  %1 便、停留所 %2 か所、%3 → %4、方向 %5、便 %6\n")
        .arg(pattern.tripIds.size())
        .arg(pattern.stopIds.size())
        .arg(stopName(stops, tripStops, trip, false), stopName(stops, tripStops, trip, true), direction, shown(trip));
}

// The stops whose names the listing shows: the ends of each pattern's first trip.
QSet<QByteArray> endStops(const std::vector<RouteTrips> &routes)
{
    // Has to cover what stopName looks up later, since stops left out here are not asked for.
    QSet<QByteArray> ids;
    for (const RouteTrips &route : routes)
        for (const StopPattern &pattern : route.patterns)
            if (!pattern.stopIds.isEmpty()) {
                ids.insert(pattern.stopIds.front());
                ids.insert(pattern.stopIds.back());
            }
    return ids;
}

} // namespace

QString routeListing(const FeedSource &source)
{
    const std::vector<Route> routes = loadRoutes(source);
    QHash<QByteArray, std::vector<Trip>> tripsByRoute;
    // The key is read before push_back moves the trip, so routeId is still intact when it picks
    // the list.
    for (Trip &trip : loadTrips(source))
        tripsByRoute[trip.routeId].push_back(std::move(trip));
    const TripStops tripStops = loadTripStops(source);
    std::vector<RouteTrips> listed;
    // A route without trips gets an empty list and so no patterns, which prints as 便なし. Trips of a
    // route that loadRoutes does not return are left out.
    for (const Route &route : routes)
        listed.push_back({route, stopPatterns(tripsByRoute.value(route.id.toUtf8()), tripStops)});
    const StopMap stops = loadStops(source, endStops(listed));

    QString text;
    for (const RouteTrips &entry : listed) {
        const Route &route = entry.route;
        text += QStringLiteral("系統 %1  %2  %3\n")
                    .arg(route.id, route.shortName.isEmpty() ? QStringLiteral("-") : route.shortName,
                         route.longName.isEmpty() ? QStringLiteral("-") : route.longName);
        if (entry.patterns.empty())
            text += QStringLiteral("  便なし\n");
        for (const StopPattern &pattern : entry.patterns)
            text += patternLine(pattern, stops, tripStops);
    }
    return text;
}

} // namespace gtfs
