#pragma once
// The trips of a route grouped by the stops they serve: a pattern is one
// sequence of stop_ids, shared by every trip that stops at exactly those
// stops in that order.

#include "gtfs/feed.h"

#include <QByteArrayList>

#include <vector>

namespace gtfs {

struct StopPattern {
    QByteArrayList stopIds;
    QByteArrayList tripIds;  // in trips.txt order
    QByteArray directionId;  // of the first trip
};

// Patterns of the given trips, most trips first; among equals the one with
// more stops, then the one that appears first in trips.txt.
std::vector<StopPattern> stopPatterns(const std::vector<Trip> &trips, const TripStops &tripStops);

} // namespace gtfs
