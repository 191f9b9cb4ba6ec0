/*
 * Turns one trip of a feed into route rows and announcement records, all in memory. The trip is
 * chosen first, its stops are resolved to points, and fares between the points decide the ticket
 * numbers. Points, fare matrix, ticket numbers and rows share one index, the position in the trip
 * from 0. Whatever makes the route impossible throws ImportError, while lesser findings are
 * appended to the route's notes. Rows have to be filled before texts, because the names go into
 * rows that already exist.
 */
#include "gtfs/route_import.h"

#include "gtfs/fare_finder.h"
#include "gtfs/feed.h"
#include "gtfs/import_error.h"
#include "gtfs/readings.h"
#include "gtfs/stop_patterns.h"
#include "gtfs/ticket_numbers.h"
#include "gtfs/written_text.h"

#include <QSet>

#include <algorithm>

namespace gtfs {
namespace {

// Once chooseTrip has returned it, stops holds at least 2 and at most fare::kFareRows entries;
// later steps rely on both bounds.
struct ChosenTrip {
    QString id;
    std::vector<TripStop> stops;
};

// One stop of the trip as the import needs it.
struct TripPoint {
    // Both pointers are borrowed from the StopMap that importRoute holds, so points must not
    // outlive that map.
    const Stop *stop = nullptr;   // the pole the trip serves
    const Stop *named = nullptr;  // where its name comes from
    QString zone;
    bool boarding = true;
    bool alighting = true;
};

// Runs before the trips are looked at, so a mistyped route id is reported against routes.txt and
// not as a route without trips.
void requireRoute(const FeedSource &source, const QString &routeId)
{
    const std::vector<Route> routes = loadRoutes(source);
    if (std::none_of(routes.begin(), routes.end(), [&](const Route &r) { return r.id == routeId; }))
        throw ImportError(QStringLiteral("routes.txt：route_id が「%1」の系統がありません。").arg(routeId));
}

ChosenTrip namedTrip(const FeedSource &source, const std::vector<Trip> &trips, const ImportRequest &request)
{
    const auto trip = std::find_if(trips.begin(), trips.end(), [&](const Trip &t) { return t.id == request.tripId; });
    if (trip == trips.end())
        throw ImportError(QStringLiteral("trips.txt：trip_id が「%1」の便がありません。").arg(request.tripId));
    // A trip of another route is refused, not silently imported under the route asked for. The
    // markers are filled by number, not by place: %3 is the route the trip belongs to and %4 the
    // requested one.
    if (trip->routeId != request.routeId)
        throw ImportError(QStringLiteral("trips.txt %1 行目：便「%2」は系統「%4」ではなく「%3」の便です。")
                              .arg(trip->line).arg(trip->id, trip->routeId, request.routeId));
    // Loads the stop times of this trip alone. A trip without any gets an empty list, which
    // chooseTrip then refuses as too short.
    return {trip->id, loadTripStops(source, {trip->id}).value(trip->id)};
}

ChosenTrip commonestTrip(const FeedSource &source, const std::vector<Trip> &trips, const QString &routeId)
{
    std::vector<Trip> ofRoute;
    QSet<QString> ids;
    for (const Trip &trip : trips)
        if (trip.routeId == routeId) {
            ofRoute.push_back(trip);
            ids.insert(trip.id);
        }
    // Has to come before the front() calls below: without trips there is no pattern to take.
    if (ofRoute.empty())
        throw ImportError(QStringLiteral("trips.txt：系統「%1」には便がありません。").arg(routeId));
    const TripStops tripStops = loadTripStops(source, ids);
    // The order stopPatterns returns makes the choice: the first pattern has to be the most common
    // one for ImportRequest's promise about an empty tripId to hold.
    const QString id = stopPatterns(ofRoute, tripStops).front().tripIds.front();
    return {id, tripStops.value(id)};
}

ChosenTrip chooseTrip(const FeedSource &source, const ImportRequest &request)
{
    requireRoute(source, request.routeId);
    const std::vector<Trip> trips = loadTrips(source);
    ChosenTrip chosen = request.tripId.isEmpty() ? commonestTrip(source, trips, request.routeId)
                                                 : namedTrip(source, trips, request);
    const size_t count = chosen.stops.size();
    // A single stop has no ride, and so neither a fare nor an announcement.
    if (count < 2)
        throw ImportError(QStringLiteral("stop_times.txt：便「%1」の停留所は %2 か所です。系統には 2 か所以上要ります。")
                              .arg(chosen.id).arg(count));
    if (count > size_t(fare::kFareRows))
        throw ImportError(QStringLiteral("stop_times.txt：便「%1」の停留所は %2 か所です。運賃データファイルには %3 か所までしか入りません。")
                              .arg(chosen.id).arg(count).arg(fare::kFareRows));
    return chosen;
}

// A pole without a zone of its own takes its station's.
QString zoneOf(const StopMap &stops, const Stop &stop)
{
    // The stop's own zone wins. Only the direct parent is asked, and a stop with neither zone nor
    // parent gives an empty zone.
    if (!stop.zoneId.isEmpty() || stop.parentId.isEmpty())
        return stop.zoneId;
    return stops.value(stop.parentId).zoneId;
}

std::vector<TripPoint> tripPoints(const StopMap &stops, const ChosenTrip &trip, const FareFinder &fares,
                                  const QString &routeId)
{
    std::vector<TripPoint> points;
    for (const TripStop &tripStop : trip.stops) {
        const Stop &stop = stopOf(stops, tripStop);
        TripPoint point{&stop, &namingStop(stops, stop), zoneOf(stops, stop), tripStop.boarding, tripStop.alighting};
        // A missing zone is an error only when fares depend on zones. Otherwise the empty zone is
        // kept and the import goes on.
        if (point.zone.isEmpty() && fares.chargesByZone())
            throw ImportError(QStringLiteral("stops.txt %1 行目：停留所「%2」（%3）に zone_id がありませんが、系統「%4」の運賃は"
                                             "ゾーンで決まります。")
                                  .arg(stop.line).arg(stop.id, stop.name, routeId));
        points.push_back(point);
    }
    return points;
}

// Fills only the cells with b > a, rides forward along the trip; all others stay empty, as do
// rides the feed has no fare for.
FareMatrix fareMatrix(const FareFinder &fares, const std::vector<TripPoint> &points)
{
    const size_t n = points.size();
    FareMatrix matrix(n, std::vector<std::optional<int>>(n));
    for (size_t a = 0; a < n; ++a) {
        // Starts anew for each boarding stop and grows with the ride. With zones A, B, B, C the
        // ride from the first stop to the second has {A, B}, and to the fourth {A, B, C}.
        QSet<QString> zones;  // of the ride so far; read only by contains_id rules
        if (fares.hasContainsRules())
            zones.insert(points[a].zone);
        for (size_t b = a + 1; b < n; ++b) {
            if (fares.hasContainsRules())
                zones.insert(points[b].zone);
            matrix[a][b] = fares.fare(points[a].zone, points[b].zone, zones);
        }
    }
    return matrix;
}

std::vector<int> checkedTicketNumbers(const FareMatrix &fares, const QString &tripId)
{
    std::vector<int> numbers = ticketNumbers(fares);
    // The last number is taken for the highest, so ticketNumbers must not return numbers that fall
    // along the trip. The limit also bounds the fare columns fillRows writes.
    if (numbers.back() > kTicketNumbers)
        throw ImportError(QStringLiteral("便「%1」：停留所 %2 か所には、同じ運賃の停留所で整理券番号を共有しても %3 番まで要ります。"
                                         "ボードの運賃表示は %4 枠です。")
                              .arg(tripId).arg(fares.size()).arg(numbers.back()).arg(kTicketNumbers));
    return numbers;
}

// The number shown is the position in the trip counted from 1, not a line of stops.txt: index 0
// reads as 1.
QString describe(const std::vector<TripPoint> &points, size_t index)
{
    const TripPoint &p = points[index];
    return p.zone.isEmpty() ? QStringLiteral("%1（%2 行目）").arg(p.named->name).arg(index + 1)
                            : QStringLiteral("%1（%2 行目、ゾーン %3）").arg(p.named->name).arg(index + 1).arg(p.zone);
}

// Whether a passenger can ride with ticket `ticket` (1-based) to stop r: some
// stop issuing that ticket before r lets people on, and r lets them off.
bool rideable(const std::vector<TripPoint> &points, const std::vector<int> &numbers, int ticket, size_t r)
{
    if (!points[r].alighting)
        return false;
    // Looks at every stop that issues the ticket, not just the first. With numbers 1, 1, 2 and no
    // boarding at the first stop, ticket 1 can still be used to the third stop if the second lets
    // people on.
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
    // Works because numbers start at 1 and rise by at most one: 1, 1, 2, 3 gives issuer {0, 2, 3}.
    // A repeated number adds nothing, so each ticket keeps its first stop.
    std::vector<size_t> issuer;  // issuer[i - 1]: the first stop that issues ticket i
    for (size_t r = 0; r < numbers.size(); ++r)
        if (size_t(numbers[r]) > issuer.size())
            issuer.push_back(r);
    std::vector<std::vector<size_t>> missing(points.size());
    for (size_t r = 0; r < points.size(); ++r) {
        fare::FareRow row;
        row.SeiriNo = qint16(numbers[r]);
        // issuer is ascending, so the loop can end at the first ticket not yet issued before r.
        // With issuer {0, 2, 3}, row 2 fills only the column of ticket 1, and row 3 those of
        // tickets 1 and 2.
        for (size_t i = 0; i < issuer.size() && issuer[i] < r; ++i) {
            // The first issuing stop's fare stands for the whole ticket, which holds as long as
            // stops share a number only when their fares agree.
            const std::optional<int> &price = fares[issuer[i]][r];
            // In the row a missing fare looks just like a fare of 0, so it is also recorded in
            // missing, but only where somebody could make the ride.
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
    // Counts pairs of first issuing stop and destination. Two stops sharing a ticket that lacks a
    // fare to one stop count as one pair, not two.
    int pairs = 0;
    for (const std::vector<size_t> &to : missing)
        pairs += int(to.size());
    route.missingFares = pairs;
    if (pairs == 0)
        return;
    // The texts after the count go in with a single arg call, so a percent sign in a stop name is
    // not taken for a marker.
    const QString text = QStringLiteral("fare_rules.txt：便「%2」の停留所の組 %1 組に運賃がありません%3：\n%4")
                             .arg(pairs)
                             .arg(route.tripId, strict ? QStringLiteral("（--strict）")
                                                       : QStringLiteral("（その運賃の欄は 0 です）"),
                                  missingFareLines(points, missing).join(u'\n'));
    if (strict)
        throw ImportError(text);
    route.notes.append(text);
}

// The text as the files hold it; a change is noted once per text.
QString written(ImportedRoute &route, QSet<QString> &noted, const QString &what, const QString &text)
{
    // Remembered by the original text, so a stop served twice, or a name both shown and spoken,
    // gives one note. The converted text is still returned each time.
    const WrittenText result = writtenText(what, text);
    if (!result.note.isEmpty() && !noted.contains(text)) {
        noted.insert(text);
        route.notes.append(result.note);
    }
    return result.text;
}

void writeTexts(ImportedRoute &route, const std::vector<TripPoint> &points, const Readings &readings)
{
    QSet<QString> noted;
    int unread = 0;
    for (size_t r = 0; r < points.size(); ++r) {
        const Stop &named = *points[r].named;
        const QString what = QStringLiteral("stops.txt %1 行目の停留所名").arg(named.line);
        route.rows[r].Chimei = written(route, noted, what, named.name);
        // The first stop gets a row but no announcement. Three stops give two records: r = 1 as an
        // ordinary next stop and r = 2 with the last-stop flag set.
        if (r == 0)
            continue;
        const QString spoken = readings.spoken(named);
        // reading is asked separately because spoken hides the fallback to the name. The count is
        // per announced stop, so a name announced twice without a reading counts twice.
        unread += readings.reading(named) ? 0 : 1;
        // A note about the text should point to where it came from: stops.txt when the name itself
        // is spoken, translations.txt otherwise.
        const QString spokenWhat = spoken == named.name
                                       ? what
                                       : QStringLiteral("translations.txt の「%1」の読み").arg(named.name);
        route.tape.push_back({nextStopText(written(route, noted, spokenWhat, spoken), r + 1 == points.size())});
    }
    route.unreadNames = unread;
    if (unread > 0)
        route.notes.append(QStringLiteral("translations.txt：案内する停留所 %1 か所のうち %2 か所の名前に読み（ja-Hrkt）が"
                                          "ありません。放送は名前を書かれたとおりに読みます。")
                               .arg(points.size() - 1)
                               .arg(unread));
}

void noteSingleZone(ImportedRoute &route, const FareFinder &fares, const std::vector<TripPoint> &points)
{
    if (fares.singleZone().isEmpty())
        return;
    // Stops with an empty zone are counted too, since they differ from the single zone as well.
    const auto outside = std::count_if(points.begin(), points.end(),
                                       [&](const TripPoint &p) { return p.zone != fares.singleZone(); });
    if (outside > 0)
        route.notes.append(QStringLiteral("fare_rules.txt：この系統の規則はゾーン %1 だけなので、その運賃をすべての区間に入れました"
                                          "（ほかのゾーンの停留所 %2 か所も含みます）。")
                               .arg(fares.singleZone())
                               .arg(outside));
}

} // namespace

ImportedRoute importRoute(const FeedSource &source, const ImportRequest &request)
{
    const ChosenTrip trip = chooseTrip(source, request);
    const StopMap stops = loadStops(source);
    const FareFinder fares = FareFinder::load(source, request.routeId);
    const std::vector<TripPoint> points = tripPoints(stops, trip, fares, request.routeId);
    const FareMatrix matrix = fareMatrix(fares, points);
    const std::vector<int> numbers = checkedTicketNumbers(matrix, trip.id);

    ImportedRoute route;
    route.tripId = trip.id;
    if (!fares.note().isEmpty())
        route.notes.append(fares.note());
    noteSingleZone(route, fares, points);
    // fillRows runs first, as its result is an argument here, and it adds the rows that writeTexts
    // needs. Under --strict a missing fare ends the import at this point.
    reportMissingFares(route, points, fillRows(route, points, matrix, numbers), request.strict);
    writeTexts(route, points, Readings::load(source));
    // Comes last because reading translations.txt just above can still add notes to the source.
    // The feed's notes are put before those of the import.
    route.notes = source.notes() + route.notes;
    return route;
}

} // namespace gtfs
