/*
 * Builds the tables of a GTFS feed as text in memory, then writes them to one folder. The tables
 * refer to each other by ids made from loop counters (R, T, S, Z and F plus a number), so a change
 * to one id pattern or range must be made in each table that uses it. The content depends on scale
 * alone.
 */
#include "synthetic_feed.h"

#include <QFile>

#include <cstdlib>

namespace gtfs_bench {
namespace {

// Replaces an existing file of that name. An open or write error aborts the process through
// qFatal, so callers get no result to check.
void write(const QString &folder, const QString &name, const QString &text)
{
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write the synthetic feed");
}

// The first stop of route r; routes overlap so that stops are shared.
int firstStop(int route, int stops)
{
    // The remainder leaves room for a whole trip: with 50 stops it is taken by 11, so route 4
    // starts at 40 % 11 = 7 and ends at stop 46.
    return (route * 10) % (stops - kStopsPerTrip + 1);
}

} // namespace

QStringList writeSyntheticFeed(const QString &folder, int scale)
{
    const int stops = 50 * scale;
    const int routes = 5 * scale;
    const int trips = 75 * scale;
    QString stopText = QStringLiteral("stop_id,stop_name,stop_lat,stop_lon,zone_id\r\n");
    QString translations = QStringLiteral("table_name,field_name,language,translation,record_id\r\n");
    for (int s = 0; s < stops; ++s) {
        stopText += QStringLiteral("S%1,第%1停留所前,42.%1,141.%1,Z%1\r\n").arg(s);
        translations += QStringLiteral("stops,stop_name,ja-Hrkt,だい%1ていりゅうじょまえ,S%1\r\n").arg(s);
        translations += QStringLiteral("stops,stop_name,en,Stop %1,S%1\r\n").arg(s);
    }
    QString routeText = QStringLiteral("route_id,agency_id,route_short_name,route_long_name,route_type\r\n");
    for (int r = 0; r < routes; ++r)
        routeText += QStringLiteral("R%1,A,%1,第%1系統,3\r\n").arg(r);
    QString tripText = QStringLiteral("route_id,service_id,trip_id,direction_id\r\n");
    QString times = QStringLiteral("trip_id,arrival_time,departure_time,stop_id,stop_sequence,pickup_type,drop_off_type\r\n");
    for (int t = 0; t < trips; ++t) {
        // Trips go round the routes in turn, and the direction flips after each full round. With 5
        // routes, trip 7 is route 2 in direction 1.
        const int route = t % routes;
        const int direction = (t / routes) % 2;
        tripText += QStringLiteral("R%1,平日,T%2,%3\r\n").arg(route).arg(t).arg(direction);
        for (int i = 0; i < kStopsPerTrip; ++i) {
            // Direction 1 visits the same stops backwards.
            const int stop = firstStop(route, stops) + (direction == 0 ? i : kStopsPerTrip - 1 - i);
            // The stop index serves as the minute, which holds while kStopsPerTrip is at most 60.
            // Hours run from 06 to 20.
            const QString time = QStringLiteral("%1:%2:00").arg(6 + t % 15, 2, 10, QChar(u'0')).arg(i, 2, 10, QChar(u'0'));
            times += QStringLiteral("T%1,%2,%2,S%3,%4,0,0\r\n").arg(t).arg(time).arg(stop).arg(i + 1);
        }
    }
    QString attributes = QStringLiteral("fare_id,price,currency_type,payment_method,transfers\r\n");
    for (int d = 0; d < stops; ++d)
        attributes += QStringLiteral("F%1,%2,JPY,0,0\r\n").arg(d).arg(170 + 10 * d);
    QString rules = QStringLiteral("fare_id,route_id,origin_id,destination_id,contains_id\r\n");
    // The fare id is the distance between the two stops, so both directions cost the same: 2 to 5
    // and 5 to 2 use F3, priced 200.
    for (int a = 0; a < stops; ++a)
        for (int b = 0; b < stops; ++b)
            if (a != b)
                rules += QStringLiteral("F%1,,Z%2,Z%3,\r\n").arg(std::abs(b - a)).arg(a).arg(b);
    // The writes below pick names by index, so the order here must match theirs.
    const QStringList names = {"agency.txt", "stops.txt", "routes.txt", "trips.txt", "stop_times.txt",
                               "fare_attributes.txt", "fare_rules.txt", "translations.txt"};
    write(folder, names[0], QStringLiteral("agency_id,agency_name,agency_url,agency_timezone\r\nA,合成バス,http://example.jp,Asia/Tokyo\r\n"));
    write(folder, names[1], stopText);
    write(folder, names[2], routeText);
    write(folder, names[3], tripText);
    write(folder, names[4], times);
    write(folder, names[5], attributes);
    write(folder, names[6], rules);
    write(folder, names[7], translations);
    return names;
}

} // namespace gtfs_bench
