/*
 * Turns one trip of a route into rows, tapes and notes, throwing ImportError at the first input it
 * cannot use. importRoute settles on a trip, loads its stops, then the fares for the zones those
 * stops lie in. From the fares between stops come the ticket numbers, and from both come the rows;
 * writeTexts adds the names last, because it writes into rows that must already exist. Points,
 * rows and both sides of the fare matrix share one index, the stop's place in the trip from 0,
 * while ticket numbers start at 1.
 */
#include "gtfs/route_import.h"

#include "gtfs/fare_finder.h"
#include "gtfs/feed.h"
#include "gtfs/import_error.h"
#include "gtfs/route_texts.h"
#include "gtfs/stop_patterns.h"
#include "gtfs/ticket_numbers.h"

#include <QSet>

#include <algorithm>

namespace gtfs {
namespace {

// chooseTrip lets through only a trip with 2 to fare::kFareRows stops, so the steps after it may
// rely on a first and a last stop.
struct ChosenTrip {
    QByteArray id;
    std::vector<TripStop> stops;
};

// The ids of a request as the feed writes them.
struct RequestIds {
    QByteArray route;
    QByteArray trip;
};

ChosenTrip namedTrip(const FeedSource &source, const std::vector<Trip> &trips, const RequestIds &request)
{
    const auto trip = std::find_if(trips.begin(), trips.end(), [&](const Trip &t) { return t.id == request.trip; });
    if (trip == trips.end())
        throw ImportError(QStringLiteral("trips.txt：trip_id が「%1」の便がありません。").arg(shown(request.trip)));
    // Tested after the search by id, so that a trip of another route is reported with its own
    // route instead of as absent. Placeholders fill by number: %3 is the trip's route, %4 the
    // requested one.
    if (trip->routeId != request.route)
        throw ImportError(QStringLiteral("trips.txt %1 行目：便「%2」は系統「%4」ではなく「%3」の便です。")
                              .arg(trip->line).arg(shown(trip->id), shown(trip->routeId), shown(request.route)));
    // A trip without stop times yields an empty list here, which chooseTrip then turns down by its
    // count.
    return {trip->id, loadTripStops(source, {trip->id}).value(trip->id)};
}

ChosenTrip commonestTrip(const FeedSource &source, const std::vector<Trip> &trips, const QByteArray &routeId)
{
    QSet<QByteArray> ids;
    for (const Trip &trip : trips)
        ids.insert(trip.id);
    // Has to come before the front() calls below, since without trips there is no pattern to take
    // the first of.
    if (trips.empty())
        throw ImportError(QStringLiteral("trips.txt：系統「%1」には便がありません。").arg(shown(routeId)));
    const TripStops tripStops = loadTripStops(source, ids);
    // Relies on stopPatterns putting the most common pattern first.
    const QByteArray id = stopPatterns(trips, tripStops).front().tripIds.front();
    return {id, tripStops.value(id)};
}

ChosenTrip chooseTrip(const FeedSource &source, const RequestIds &request)
{
    if (!hasRoute(source, request.route))
        throw ImportError(QStringLiteral("routes.txt：route_id が「%1」の系統がありません。").arg(shown(request.route)));
    const std::vector<Trip> trips = loadTrips(source, request.route, request.trip);
    ChosenTrip chosen = request.trip.isEmpty() ? commonestTrip(source, trips, request.route)
                                               : namedTrip(source, trips, request);
    const size_t count = chosen.stops.size();
    if (count < 2)
        throw ImportError(QStringLiteral("stop_times.txt：便「%1」の停留所は %2 か所です。系統には 2 か所以上要ります。")
                              .arg(shown(chosen.id)).arg(count));
    if (count > size_t(fare::kFareRows))
        throw ImportError(QStringLiteral("stop_times.txt：便「%1」の停留所は %2 か所です。運賃データファイルには %3 か所までしか入りません。")
                              .arg(shown(chosen.id)).arg(count).arg(fare::kFareRows));
    return chosen;
}

StopMap stopsOf(const FeedSource &source, const ChosenTrip &trip)
{
    // A set, because a loop trip can serve one stop twice. Stations are not asked for here, though
    // zoneOf looks them up in the resulting map.
    QSet<QByteArray> ids;
    for (const TripStop &stop : trip.stops)
        ids.insert(stop.stopId);
    return loadStops(source, ids);
}

// A pole without a zone of its own takes its station's.
QByteArray zoneOf(const StopMap &stops, const Stop &stop)
{
    if (!stop.zoneId.isEmpty() || stop.parentId.isEmpty())
        return stop.zoneId;
    // Goes up one level only. A station absent from the map gives a default Stop, whose zone is
    // empty, and tripPoints decides whether that matters.
    return stops.value(stop.parentId).zoneId;
}

// The set may hold the empty zone: whether a stop may lack one is known only after the fares are
// loaded.
QSet<QByteArray> zonesOf(const StopMap &stops, const ChosenTrip &trip)
{
    QSet<QByteArray> zones;
    for (const TripStop &tripStop : trip.stops)
        zones.insert(zoneOf(stops, stopOf(stops, tripStop)));
    return zones;
}

// The points keep addresses of stops inside the map, so the map must outlive them and stay
// unchanged; importRoute holds it as a const local for that reason.
std::vector<TripPoint> tripPoints(const StopMap &stops, const ChosenTrip &trip, const FareFinder &fares,
                                  const QByteArray &routeId)
{
    std::vector<TripPoint> points;
    for (const TripStop &tripStop : trip.stops) {
        const Stop &stop = stopOf(stops, tripStop);
        TripPoint point{&stop, &namingStop(stops, stop), zoneOf(stops, stop), tripStop.boarding, tripStop.alighting};
        // A stop without a zone is an error only where zones decide the fare; other routes pass
        // with an empty zone.
        if (point.zone.isEmpty() && fares.chargesByZone())
            throw ImportError(QStringLiteral("stops.txt %1 行目：停留所「%2」（%3）に zone_id がありませんが、系統「%4」の運賃は"
                                             "ゾーンで決まります。")
                                  .arg(stop.line).arg(shown(stop.id), stop.name, shown(routeId)));
        points.push_back(point);
    }
    return points;
}

// Fills only the fares from a stop to a later one; the diagonal and everything below it stay
// without a value.
FareMatrix fareMatrix(const FareFinder &fares, const std::vector<TripPoint> &points)
{
    const size_t n = points.size();
    FareMatrix matrix(n, std::vector<std::optional<int>>(n));
    // Looked up once per stop rather than once per pair: 60 stops make 1770 pairs.
    std::vector<FareFinder::Zone> zoneOfPoint;
    for (const TripPoint &point : points)
        zoneOfPoint.push_back(fares.zone(point.zone));
    for (size_t a = 0; a < n; ++a) {
        QSet<QByteArray> zones;  // of the ride so far; read only by contains_id rules
        if (fares.hasContainsRules())
            zones.insert(points[a].zone);
        for (size_t b = a + 1; b < n; ++b) {
            // Added before the fare is asked for, so the set includes the zone of the stop where
            // the ride ends. For stops in zones A, B, A the ride from the first to the last has
            // the set {A, B}.
            if (fares.hasContainsRules())
                zones.insert(points[b].zone);
            matrix[a][b] = fares.fare(zoneOfPoint[a], zoneOfPoint[b], zones);
        }
    }
    return matrix;
}

std::vector<int> checkedTicketNumbers(const FareMatrix &fares, const QString &tripId)
{
    std::vector<int> numbers = ticketNumbers(fares);
    // Takes the last number as the highest, so numbers must not fall along the trip. The limit
    // also bounds the column index in fillRows.
    if (numbers.back() > kTicketNumbers)
        throw ImportError(QStringLiteral("便「%1」：停留所 %2 か所には、同じ運賃の停留所で整理券番号を共有しても %3 番まで要ります。"
                                         "ボードの運賃表示は %4 枠です。")
                              .arg(tripId).arg(fares.size()).arg(numbers.back()).arg(kTicketNumbers));
    return numbers;
}

QString describe(const std::vector<TripPoint> &points, size_t index)
{
    // The row number in the message is the stop's place in the trip counted from 1, not a line of
    // stops.txt.
    const TripPoint &p = points[index];
    return p.zone.isEmpty() ? QStringLiteral("%1（%2 行目）").arg(p.named->name).arg(index + 1)
                            : QStringLiteral("%1（%2 行目、ゾーン %3）").arg(p.named->name).arg(index + 1).arg(shown(p.zone));
}

// Whether a passenger can ride with ticket `ticket` (1-based) to stop r: some
// stop issuing that ticket before r lets people on, and r lets them off.
bool rideable(const std::vector<TripPoint> &points, const std::vector<int> &numbers, int ticket, size_t r)
{
    if (!points[r].alighting)
        return false;
    for (size_t a = 0; a < r; ++a)
        if (numbers[a] == ticket && points[a].boarding)
            return true;
    return false;
}

// Fills the rows and returns, per issuing stop, the later stops without a
// fare that a passenger could ride to.
std::vector<std::vector<size_t>> fillRows(ImportedRoute &route, const std::vector<TripPoint> &points,
                                          const FareMatrix &fares, const std::vector<int> &numbers)
{
    // Relies on each new number being one above the highest so far: numbers 1, 1, 2, 3 give issuer
    // 0, 2, 3.
    std::vector<size_t> issuer;  // issuer[i - 1]: the first stop that issues ticket i
    for (size_t r = 0; r < numbers.size(); ++r)
        if (size_t(numbers[r]) > issuer.size())
            issuer.push_back(r);
    std::vector<std::vector<size_t>> missing(points.size());
    for (size_t r = 0; r < points.size(); ++r) {
        fare::FareRow row;
        row.SeiriNo = qint16(numbers[r]);
        // issuer ascends, so the loop can end at the first ticket not yet issued before stop r.
        // With issuer 0, 2, 3, row 2 gets column 0 and row 3 gets columns 0 and 1.
        for (size_t i = 0; i < issuer.size() && issuer[i] < r; ++i) {
            const std::optional<int> &price = fares[issuer[i]][r];
            // A missing fare becomes 0, which in the row looks like a fare of 0, so the returned
            // list is what tells them apart. It is booked once per ticket under the first issuing
            // stop, even if only a later stop with that ticket lets people on.
            row.Columns[i] = qint16(price.value_or(0));
            if (!price && rideable(points, numbers, int(i) + 1, r))
                missing[issuer[i]].push_back(r);
        }
        route.rows.push_back(row);
    }
    return missing;
}

QStringList missingFareLines(const std::vector<TripPoint> &points, const std::vector<std::vector<size_t>> &missing)
{
    QStringList lines;
    for (size_t a = 0; a < missing.size(); ++a) {
        if (missing[a].empty())
            continue;
        QStringList to;
        for (size_t b : missing[a])
            to.append(describe(points, b));
        lines.append(QStringLiteral("  %1 から %2").arg(describe(points, a), to.join(QStringLiteral("、"))));
    }
    return lines;
}

void reportMissingFares(ImportedRoute &route, const std::vector<TripPoint> &points,
                        const std::vector<std::vector<size_t>> &missing, bool strict)
{
    int pairs = 0;
    for (const std::vector<size_t> &to : missing)
        pairs += int(to.size());
    route.missingFares = pairs;
    if (pairs == 0)
        return;
    // The strings go in through one arg call, so a percent sign in an id or stop name is not taken
    // for a placeholder.
    const QString text = QStringLiteral("fare_rules.txt：便「%2」の停留所の組 %1 組に運賃がありません%3：\n%4")
                             .arg(pairs)
                             .arg(route.tripId, strict ? QStringLiteral("（--strict）")
                                                       : QStringLiteral("（その運賃の欄は 0 です）"),
                                  missingFareLines(points, missing).join(u'\n'));
    if (strict)
        throw ImportError(text);
    route.notes.append(text);
}

void noteSingleZone(ImportedRoute &route, const FareFinder &fares, const std::vector<TripPoint> &points)
{
    if (fares.singleZone().isEmpty())
        return;
    // Counts places in the trip, so a stop served twice counts twice, and a stop with no zone
    // counts as outside.
    const auto outside = std::count_if(points.begin(), points.end(),
                                       [&](const TripPoint &p) { return p.zone != fares.singleZone(); });
    if (outside > 0)
        route.notes.append(QStringLiteral("fare_rules.txt：この系統の規則はゾーン %1 だけなので、その運賃をすべての区間に入れました"
                                          "（ほかのゾーンの停留所 %2 か所も含みます）。")
                               .arg(shown(fares.singleZone()))
                               .arg(outside));
}

} // namespace

ImportedRoute importRoute(const FeedSource &source, const ImportRequest &request)
{
    // Ids are compared as bytes, the form in which the feed's fields are kept.
    const RequestIds ids{request.routeId.toUtf8(), request.tripId.toUtf8()};
    const ChosenTrip trip = chooseTrip(source, ids);
    const StopMap stops = stopsOf(source, trip);
    const FareFinder fares = FareFinder::load(source, ids.route, zonesOf(stops, trip));
    const std::vector<TripPoint> points = tripPoints(stops, trip, fares, ids.route);
    const FareMatrix matrix = fareMatrix(fares, points);
    const std::vector<int> numbers = checkedTicketNumbers(matrix, shown(trip.id));

    ImportedRoute route;
    route.tripId = shown(trip.id);
    if (!fares.note().isEmpty())
        route.notes.append(fares.note());
    noteSingleZone(route, fares, points);
    // fillRows runs first, as an argument, so the rows exist even when nothing is missing. The
    // message names route.tripId, which must be set by now.
    reportMissingFares(route, points, fillRows(route, points, matrix, numbers), request.strict);
    writeTexts(route, points, source, request.announceReading);
    // Read last, because writeTexts still loads from the source and reading a file can add notes
    // to it.
    route.notes = source.notes() + route.notes;
    return route;
}

} // namespace gtfs
