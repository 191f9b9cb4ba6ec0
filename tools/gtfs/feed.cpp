/*
 * Converts the tables of a feed into routes, trips, stops and the ordered stops of each trip. Each
 * loader reads its file through readTable(), finds its columns once by name and then copies the
 * rows. Links between files are not checked while loading: stopOf() and namingStop() follow them
 * later, and throw when the target is missing. The line numbers kept in the records let those
 * later errors point at the right row.
 */
#include "gtfs/feed.h"

#include "gtfs/import_error.h"

#include <algorithm>

namespace gtfs {

CsvTable readTable(const FeedSource &source, const QString &fileName)
{
    std::optional<CsvTable> table = readOptionalTable(source, fileName);
    if (!table)
        throw ImportError(QStringLiteral("%1：フィード %2 にありません。").arg(fileName, source.path()));
    // Returning the dereferenced optional alone would copy every row.
    return std::move(*table);
}

// An absent file gives nothing, but a malformed one still throws from the parser. The notes go to
// the source because the loaders return only converted rows and drop the table.
std::optional<CsvTable> readOptionalTable(const FeedSource &source, const QString &fileName)
{
    const std::optional<QByteArray> bytes = source.read(fileName);
    if (!bytes)
        return std::nullopt;
    CsvTable table = CsvTable::parse(fileName, *bytes);
    source.addNotes(table.notes());
    return table;
}

std::vector<Route> loadRoutes(const FeedSource &source)
{
    const CsvTable table = readTable(source, QStringLiteral("routes.txt"));
    const int id = table.requireColumn(QStringLiteral("route_id"));
    const int shortName = table.column(QStringLiteral("route_short_name"));
    const int longName = table.column(QStringLiteral("route_long_name"));
    std::vector<Route> routes;
    // Required columns can use at() directly, since parsing pads each row to the header's width.
    // Optional ones go through field(), which turns column -1 into empty text.
    for (const CsvRow &row : table.rows())
        routes.push_back({row.fields.at(id), CsvTable::field(row, shortName), CsvTable::field(row, longName)});
    return routes;
}

std::vector<Trip> loadTrips(const FeedSource &source)
{
    const CsvTable table = readTable(source, QStringLiteral("trips.txt"));
    const int route = table.requireColumn(QStringLiteral("route_id"));
    const int id = table.requireColumn(QStringLiteral("trip_id"));
    const int direction = table.column(QStringLiteral("direction_id"));
    std::vector<Trip> trips;
    for (const CsvRow &row : table.rows())
        trips.push_back({row.fields.at(id), row.fields.at(route), CsvTable::field(row, direction), row.line});
    return trips;
}

StopMap loadStops(const FeedSource &source)
{
    const CsvTable table = readTable(source, QStringLiteral("stops.txt"));
    const int id = table.requireColumn(QStringLiteral("stop_id"));
    const int name = table.requireColumn(QStringLiteral("stop_name"));
    const int zone = table.column(QStringLiteral("zone_id"));
    const int parent = table.column(QStringLiteral("parent_station"));
    StopMap stops;
    for (const CsvRow &row : table.rows()) {
        Stop stop{row.fields.at(id), row.fields.at(name), CsvTable::field(row, zone),
                  CsvTable::field(row, parent), row.line};
        // Checked before the insert, because QHash would silently replace the first stop with the
        // second.
        if (stops.contains(stop.id))
            throw ImportError(QStringLiteral("%1：stop_id「%2」が二度あります。").arg(table.where(row), stop.id));
        stops.insert(stop.id, stop);
    }
    return stops;
}

TripStops loadTripStops(const FeedSource &source, const QSet<QString> &tripIds)
{
    const CsvTable table = readTable(source, QStringLiteral("stop_times.txt"));
    const int trip = table.requireColumn(QStringLiteral("trip_id"));
    const int stop = table.requireColumn(QStringLiteral("stop_id"));
    const int sequence = table.requireColumn(QStringLiteral("stop_sequence"));
    const int pickup = table.column(QStringLiteral("pickup_type"));
    const int dropOff = table.column(QStringLiteral("drop_off_type"));
    // Only 1 closes a stop to riders; an empty field, a missing column or any other value leaves
    // it open.
    const auto none = [](const QString &type) { return type.trimmed() == u"1"; };
    TripStops result;
    for (const CsvRow &row : table.rows()) {
        const QString &tripId = row.fields.at(trip);
        // Skipped before the number is parsed, so a bad stop_sequence in another trip does not
        // block this import.
        if (!tripIds.isEmpty() && !tripIds.contains(tripId))
            continue;
        bool ok = false;
        const int number = row.fields.at(sequence).toInt(&ok);
        if (!ok || number < 0)
            throw ImportError(QStringLiteral("%1：stop_sequence「%2」は 0 以上の整数ではありません。")
                                  .arg(table.where(row), row.fields.at(sequence)));
        result[tripId].push_back({row.fields.at(stop), number, row.line, !none(CsvTable::field(row, pickup)),
                                  !none(CsvTable::field(row, dropOff))});
    }
    // Rows may come in any order: 10, 30, 20 becomes 10, 20, 30, and gaps are fine. Sorting also
    // puts equal numbers side by side, which adjacent_find needs. The stable sort keeps equal ones
    // in file order, so the error names the later row.
    for (auto it = result.begin(); it != result.end(); ++it) {
        std::vector<TripStop> &stops = it.value();
        std::stable_sort(stops.begin(), stops.end(),
                         [](const TripStop &a, const TripStop &b) { return a.sequence < b.sequence; });
        const auto twice = std::adjacent_find(stops.begin(), stops.end(), [](const TripStop &a, const TripStop &b) {
            return a.sequence == b.sequence;
        });
        if (twice != stops.end())
            throw ImportError(QStringLiteral("stop_times.txt %1 行目：便「%3」の stop_sequence %2 が二度あります。")
                                  .arg(std::next(twice)->line).arg(twice->sequence).arg(it.key()));
    }
    return result;
}

// The result refers into the map, so the map must stay alive and unchanged while it is used.
const Stop &stopOf(const StopMap &stops, const TripStop &tripStop)
{
    const auto it = stops.constFind(tripStop.stopId);
    if (it == stops.constEnd())
        throw ImportError(QStringLiteral("stop_times.txt %1 行目：stop_id「%2」が stops.txt にありません。")
                              .arg(tripStop.line).arg(tripStop.stopId));
    return it.value();
}

// Goes up one level only; a parent's own parent is not followed. The result is either the stop
// passed in or an entry of the map, so both must outlive it.
const Stop &namingStop(const StopMap &stops, const Stop &stop)
{
    if (stop.parentId.isEmpty())
        return stop;
    const auto parent = stops.constFind(stop.parentId);
    if (parent == stops.constEnd())
        throw ImportError(QStringLiteral("stops.txt %1 行目：停留所「%3」の parent_station「%2」が stops.txt にありません。")
                              .arg(stop.line).arg(stop.parentId, stop.id));
    // A parent whose name is blank or only spaces would leave nothing to read, so the stop's own
    // name is kept.
    return parent->name.trimmed().isEmpty() ? stop : parent.value();
}

} // namespace gtfs
