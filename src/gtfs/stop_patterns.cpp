#include "gtfs/stop_patterns.h"

#include <QHash>

#include <algorithm>

namespace gtfs {

std::vector<StopPattern> stopPatterns(const std::vector<Trip> &trips, const TripStops &tripStops)
{
    std::vector<StopPattern> patterns;
    QHash<QByteArray, size_t> indexByKey;
    QByteArray key;
    for (const Trip &trip : trips) {
        const auto stops = tripStops.constFind(trip.id);
        const bool hasStops = stops != tripStops.constEnd();
        // A unit separator cannot occur in an id, so the key is unambiguous.
        key.clear();
        if (hasStops)
            for (const TripStop &stop : *stops)
                key.append(stop.stopId).append('\x1F');
        const auto found = indexByKey.constFind(key);
        if (found != indexByKey.constEnd()) {
            patterns[found.value()].tripIds.append(trip.id);
            continue;
        }
        QByteArrayList ids;
        if (hasStops)
            for (const TripStop &stop : *stops)
                ids.append(stop.stopId);
        indexByKey.insert(key, patterns.size());
        patterns.push_back({ids, {trip.id}, trip.directionId});
    }
    std::stable_sort(patterns.begin(), patterns.end(), [](const StopPattern &a, const StopPattern &b) {
        if (a.tripIds.size() != b.tripIds.size())
            return a.tripIds.size() > b.tripIds.size();
        return a.stopIds.size() > b.stopIds.size();
    });
    return patterns;
}

} // namespace gtfs
