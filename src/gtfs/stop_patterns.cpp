/*
 * Groups trips in one pass. Each trip's stop ids are joined into a key, and a hash map turns the
 * key into an index into the pattern vector, so the trip either joins that pattern or starts a new
 * one. A final sort orders the finished patterns.
 */
#include "gtfs/stop_patterns.h"

#include "gtfs/byte_keys.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace gtfs {

std::vector<StopPattern> stopPatterns(const std::vector<Trip> &trips, const TripStops &tripStops)
{
    std::vector<StopPattern> patterns;
    // Holds indexes, not pointers, since push_back can move the patterns. The sort makes the
    // indexes stale, so it must come after the last lookup.
    std::unordered_map<std::string, size_t, ByteKeyHash> indexByKey;
    // Made anew for every trip in one buffer, which keeps its capacity.
    std::string key;
    for (const Trip &trip : trips) {
        const auto stops = tripStops.constFind(trip.id);
        // A trip without an entry keeps the empty key, so all trips without stops share one
        // pattern.
        const bool hasStops = stops != tripStops.constEnd();
        // A unit separator cannot occur in an id, so the key is unambiguous.
        key.clear();
        if (hasStops)
            for (const TripStop &stop : *stops)
                key.append(stop.stopId.constData(), size_t(stop.stopId.size())).push_back('\x1F');
        const auto found = indexByKey.find(key);
        if (found != indexByKey.end()) {
            patterns[found->second].tripIds.append(trip.id);
            continue;
        }
        QByteArrayList ids;
        if (hasStops)
            for (const TripStop &stop : *stops)
                ids.append(stop.stopId);
        indexByKey.emplace(key, patterns.size());
        patterns.push_back({ids, {trip.id}, trip.directionId});
    }
    // Stable, so that patterns equal in both counts stay in order of first appearance.
    std::stable_sort(patterns.begin(), patterns.end(), [](const StopPattern &a, const StopPattern &b) {
        if (a.tripIds.size() != b.tripIds.size())
            return a.tripIds.size() > b.tripIds.size();
        return a.stopIds.size() > b.stopIds.size();
    });
    return patterns;
}

} // namespace gtfs
