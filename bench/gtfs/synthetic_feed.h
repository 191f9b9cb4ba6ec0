#pragma once
// A GTFS-JP feed written by the benchmark itself, so that the import is timed
// on the same data on every machine. Scale 1 has 50 stops, 75 trips over 5
// routes and a fare rule for every ordered pair of stops (each stop is its
// own zone); scale k multiplies stops, routes and trips by k, so at 4 the
// feed has 200 stops, 300 trips and 39,800 fare rules. Route "R0" is the one
// imported; the other routes only make the feed bigger.

#include <QString>
#include <QStringList>

namespace gtfs_bench {

constexpr int kStopsPerTrip = 40;

// Writes the feed's files into folder; returns their names.
QStringList writeSyntheticFeed(const QString &folder, int scale);

} // namespace gtfs_bench
