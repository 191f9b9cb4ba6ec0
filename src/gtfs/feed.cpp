/*
 * Turns the rows of routes.txt, trips.txt, stop_times.txt and stops.txt into records. A loader
 * passes readRequiredTable one lambda that looks up column numbers in the header and one that
 * takes the rows; both share the loader's locals by reference, so the header has to be seen before
 * any row. The results chain: ids from loadTrips can select the rows of loadTripStops, and the
 * stop ids found there can select those of loadStops. A stop or parent that stops.txt lacks goes
 * unnoticed while loading; stopOf and namingStop throw when it is looked up.
 */
#include "gtfs/feed.h"

#include "gtfs/byte_keys.h"
#include "gtfs/feed_table.h"
#include "gtfs/import_error.h"

#include <algorithm>
#include <optional>
#include <string>

namespace gtfs {

std::vector<Route> loadRoutes(const FeedSource &source)
{
    int id = -1, shortName = -1, longName = -1;
    std::vector<Route> routes;
    readRequiredTable(
        source, QStringLiteral("routes.txt"),
        [&](const TableHeader &header) {
            id = header.requireColumn(QStringLiteral("route_id"));
            shortName = header.column(QStringLiteral("route_short_name"));
            longName = header.column(QStringLiteral("route_long_name"));
        },
        [&](const TableRow &row) { routes.push_back({row.text(id), row.text(shortName), row.text(longName)}); });
    return routes;
}

bool hasRoute(const FeedSource &source, const QByteArray &routeId)
{
    int id = -1;
    // Once true it stays true, as the || skips the later comparisons. The reading still goes on to
    // the end of the table, so a malformed later row throws even after a match.
    bool found = false;
    readRequiredTable(
        source, QStringLiteral("routes.txt"),
        [&](const TableHeader &header) { id = header.requireColumn(QStringLiteral("route_id")); },
        [&](const TableRow &row) { found = found || row.field(id) == routeId; });
    return found;
}

std::vector<Trip> loadTrips(const FeedSource &source, const QByteArray &routeId, const QByteArray &alsoTripId)
{
    int route = -1, id = -1, direction = -1;
    std::vector<Trip> trips;
    // Serves as the filter and again as the row handler's own test, so the trips kept do not
    // depend on what the filter lets through.
    const auto wanted = [&](const TableRow &row) {
        // Without the isEmpty test, an alsoTripId that was not given would match a row whose
        // trip_id is empty.
        return routeId.isEmpty() || row.field(route) == routeId || (!alsoTripId.isEmpty() && row.field(id) == alsoTripId);
    };
    readRequiredTable(
        source, QStringLiteral("trips.txt"),
        [&](const TableHeader &header) {
            route = header.requireColumn(QStringLiteral("route_id"));
            id = header.requireColumn(QStringLiteral("trip_id"));
            direction = header.column(QStringLiteral("direction_id"));
        },
        [&](const TableRow &row) {
            if (wanted(row))
                trips.push_back({row.bytes(id), row.bytes(route), row.bytes(direction), row.line()});
        },
        wanted);
    return trips;
}

namespace {

// Only 1 means no service. An empty field, 0 and the by-arrangement values 2 and 3 count as
// served.
bool noService(QByteArrayView type)
{
    // Fields come trimmed but for blanks inside quotes.
    if (type.size() == 1)
        return type[0] == '1';
    return type.trimmed() == "1";
}

// A stop_sequence, or -1 when it is no whole number from 0. Plain digits,
// nearly every row, are read here; the rest as QByteArray reads numbers.
int sequenceNumber(QByteArrayView text)
{
    // Nine digits reach 999999999 at most, below the int limit of 2147483647, so the loop cannot
    // overflow.
    constexpr qsizetype kPlainDigits = 9;  // fit in an int
    if (!text.isEmpty() && text.size() <= kPlainDigits
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        int number = 0;
        for (const char c : text)
            number = number * 10 + (c - '0');
        return number;
    }
    // Takes what the loop turned down: a quoted " 7 " gives 7, while an empty text, 1.5, -3 or
    // 3000000000 (too large for toInt) gives -1.
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

// Needs the complete lists, so it runs after the whole table is read: the rows of one trip may be
// scattered through the file.
void sortBySequence(TripStops &result)
{
    for (auto it = result.begin(); it != result.end(); ++it) {
        std::vector<TripStop> &stops = it.value();
        const auto earlier = [](const TripStop &a, const TripStop &b) { return a.sequence < b.sequence; };
        // Feeds list a trip's stops in order: then the sort has nothing to do
        // but would still copy them through a buffer.
        if (!std::is_sorted(stops.begin(), stops.end(), earlier))
            std::stable_sort(stops.begin(), stops.end(), earlier);
        const auto twice = std::adjacent_find(stops.begin(), stops.end(), [](const TripStop &a, const TripStop &b) {
            return a.sequence == b.sequence;
        });
        if (twice != stops.end())
            throw ImportError(QStringLiteral("stop_times.txt %1 行目：便「%3」の stop_sequence %2 が二度あります。")
                                  .arg(std::next(twice)->line).arg(twice->sequence).arg(shown(it.key())));
    }
}

} // namespace

TripStops loadTripStops(const FeedSource &source, const QSet<QByteArray> &tripIds)
{
    int trip = -1, stop = -1, sequence = -1, pickup = -1, dropOff = -1;
    TripStops result;
    QByteArray lastTrip;  // rows of one trip usually follow each other
    IdNumbers stopIds;    // trips share their stops: each id is copied once
    // Points into result, where a QHash insertion may move the values. It stays usable because the
    // only insertion, result[lastTrip], also replaces it.
    std::vector<TripStop> *lastStops = nullptr;
    readRequiredTable(
        source, QStringLiteral("stop_times.txt"),
        [&](const TableHeader &header) {
            trip = header.requireColumn(QStringLiteral("trip_id"));
            stop = header.requireColumn(QStringLiteral("stop_id"));
            sequence = header.requireColumn(QStringLiteral("stop_sequence"));
            pickup = header.column(QStringLiteral("pickup_type"));
            dropOff = header.column(QStringLiteral("drop_off_type"));
        },
        [&](const TableRow &row) {
            const QByteArrayView tripId = row.field(trip);
            if (!lastStops || !sameBytes(tripId, lastTrip)) {
                if (!tripIds.isEmpty() && !tripIds.contains(asKey(tripId))) {
                    // lastTrip still names an earlier trip here; the null pointer makes the next
                    // row look its trip up afresh.
                    lastStops = nullptr;
                    return;
                }
                lastTrip = tripId.toByteArray();
                // A trip whose rows are split finds its vector again here, and the later rows are
                // appended to it.
                lastStops = &result[lastTrip];
            }
            const int number = sequenceNumber(row.field(sequence));
            if (number < 0)
                throw ImportError(QStringLiteral("%1：stop_sequence「%2」は 0 以上の整数ではありません。")
                                      .arg(row.where(), row.text(sequence)));
            lastStops->push_back({stopIds.id(stopIds.add(row.field(stop))), number, row.line(), !noService(row.field(pickup)),
                                  !noService(row.field(dropOff))});
        },
        [&, filteredTrip = std::optional<std::string>(), wantedTrip = false](const TableRow &row) mutable {
            if (tripIds.isEmpty())
                return true;
            // The verdict of the trip of the row before, without a lookup.
            const QByteArrayView tripId = row.field(trip);
            // The optional tells "no row yet" from a trip with an empty id. Both variables belong
            // to the closure, which readTable calls by reference, so they last from row to row.
            if (!filteredTrip || !sameBytes(tripId, QByteArrayView(*filteredTrip))) {
                filteredTrip = byteKey(tripId);
                wantedTrip = tripIds.contains(asKey(tripId));
            }
            return wantedTrip;
        },
        QStringLiteral("trip_id"));
    sortBySequence(result);
    return result;
}

// With no stopIds the table is not read and the map is empty. If a pole P comes after its station
// S in the file, the first pass keeps P and notes S, and the second asks for S alone. An id that
// is not found is left out without an error.
StopMap loadStops(const FeedSource &source, const QSet<QByteArray> &stopIds)
{
    int id = -1, name = -1, zone = -1, parent = -1;
    StopMap stops;
    QSet<QByteArray> wanted = stopIds;
    // Parent stations may come before their poles: a second reading finds
    // the ones the first one passed by.
    for (int pass = 0; pass < 2 && !wanted.isEmpty(); ++pass) {
        QSet<QByteArray> parents;
        readRequiredTable(
            source, QStringLiteral("stops.txt"),
            [&](const TableHeader &header) {
                id = header.requireColumn(QStringLiteral("stop_id"));
                name = header.requireColumn(QStringLiteral("stop_name"));
                zone = header.column(QStringLiteral("zone_id"));
                parent = header.column(QStringLiteral("parent_station"));
            },
            [&](const TableRow &row) {
                QByteArray stopId = row.bytes(id);
                if (!wanted.contains(stopId))
                    return;
                // The second pass asks only for ids not yet in stops, so a hit here means two rows
                // of the table, not a second reading of one row.
                if (stops.contains(stopId))
                    throw ImportError(QStringLiteral("%1：stop_id「%2」が二度あります。").arg(row.where(), shown(stopId)));
                Stop stop{stopId, row.text(name), row.bytes(zone), row.bytes(parent), row.line()};
                if (!stop.parentId.isEmpty() && !stops.contains(stop.parentId))
                    parents.insert(stop.parentId);
                stops.insert(stopId, std::move(stop));
            },
            [&](const TableRow &row) { return wanted.contains(asKey(row.field(id))); });
        // A parent that was itself in stopIds may have been loaded after its pole in the same
        // pass. Asking for it again would set off the duplicate check.
        wanted.clear();
        for (const QByteArray &parentId : std::as_const(parents))
            if (!stops.contains(parentId))
                wanted.insert(parentId);
    }
    return stops;
}

// The reference points into stops, so it holds only while the map lives unchanged.
const Stop &stopOf(const StopMap &stops, const TripStop &tripStop)
{
    const auto it = stops.constFind(tripStop.stopId);
    if (it == stops.constEnd())
        throw ImportError(QStringLiteral("stop_times.txt %1 行目：stop_id「%2」が stops.txt にありません。")
                              .arg(tripStop.line).arg(shown(tripStop.stopId)));
    return it.value();
}

// May return stop itself, so the caller's object has to outlive the result. A parent with a blank
// name falls back to the pole, but a parent missing from the map throws even when the pole has a
// name.
const Stop &namingStop(const StopMap &stops, const Stop &stop)
{
    if (stop.parentId.isEmpty())
        return stop;
    const auto parent = stops.constFind(stop.parentId);
    if (parent == stops.constEnd())
        throw ImportError(QStringLiteral("stops.txt %1 行目：停留所「%3」の parent_station「%2」が stops.txt にありません。")
                              .arg(stop.line).arg(shown(stop.parentId), shown(stop.id)));
    return parent->name.trimmed().isEmpty() ? stop : parent.value();
}

} // namespace gtfs
