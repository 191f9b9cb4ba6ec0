#pragma once
// The --list view of a feed: every route with its trips grouped by stop
// pattern, so that the operator can pick what to import.

#include "gtfs/feed_source.h"

#include <QString>

namespace gtfs {

// One block per route of routes.txt:
//   route 25000-1  川56  矢向末吉橋循環
//     6 trips, 22 stops, 川崎駅西口 → 川崎駅西口, direction 1, trip 25000-1-…-001
// Throws ImportError on bad input.
QString routeListing(const FeedSource &source);

} // namespace gtfs
