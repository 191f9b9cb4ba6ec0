#pragma once
// Fares of one route as a feed defines them: the rules of fare_rules.txt
// for that route_id or for any route (an empty route_id), matched by the
// zone_id of the boarding and alighting stops (an empty origin_id or
// destination_id matches every zone), priced in fare_attributes.txt. A rule
// with contains_id applies when the ride passes through exactly the zones
// its rules list. Where several rules match, the rider pays the cheapest.

#include "gtfs/byte_keys.h"
#include "gtfs/feed_source.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace gtfs {

class TableRow;

class FareFinder {
public:
    struct PriceText {
        std::string text;  // as fare_attributes.txt writes the price
        int line = 0;
    };

    // Reads the rules that apply to routeId. Throws ImportError for a rule
    // whose fare_id has no price, a price that is not whole yen from 0 to
    // 32767 (what a fare column holds), or a route that no rule applies to.
    // A feed without rules (no fare_rules.txt, or one without rows) and with
    // one fare in fare_attributes.txt charges that fare for every pair; with
    // more fares it throws.
    // Fares are kept only between the zones of the trip (tripZones); the
    // other rules are checked but not kept.
    static FareFinder load(const FeedSource &source, const QByteArray &routeId, const QSet<QByteArray> &tripZones);

    // Whether the fare depends on zones, so that every stop needs one: some
    // rule names a zone and no rule gives a fare for every pair.
    bool chargesByZone() const;

    // A zone_id with its number among the trip's zones, looked up once for
    // the fares of every pair of stops.
    struct Zone {
        QByteArray id;
        int number = 0;
    };
    Zone zone(const QByteArray &id) const { return {id, zoneNumber(id)}; }

    // The fare from a stop in originZone to one in destinationZone; zones
    // are the zone_ids of every stop of the ride, both ends included (only
    // contains_id rules read them). Nothing when no rule matches.
    std::optional<int> fare(const Zone &originZone, const Zone &destinationZone, const QSet<QByteArray> &zones) const;

    bool hasContainsRules() const { return !containsRules_.empty(); }

    // The zone of a route whose own rules all go from one zone to itself:
    // the publisher made the whole route one zone, so its fare applies to
    // every pair even where a pole carries another zone (poles shared with
    // zone-fare routes do). Empty for any other route.
    const QByteArray &singleZone() const { return singleZone_; }

    // What the user should know about how the fares were found; empty
    // when they come from the route's rules as written.
    const QString &note() const { return note_; }

private:
    struct ContainsRule {
        QByteArray origin;
        QByteArray destination;
        QSet<QByteArray> zones;
        int price = 0;
        bool leavesTrip = false;  // names a zone the trip does not pass, so it never applies
    };
    struct Rule;

    static FareFinder singleFare(const IdNumbers &fareIds, const std::vector<PriceText> &priceTexts, bool rulesFile);
    void numberZones(const QSet<QByteArray> &tripZones);
    void add(const Rule &rule, const TableRow &row);
    // The trip's zones are numbered; 0 is "any zone" (an empty id), -1 a
    // zone the trip does not pass.
    int zoneNumber(QByteArrayView zone) const;
    int &cheapest(int origin, int destination) { return cheapest_[size_t(origin * zoneSide_ + destination)]; }
    int cheapest(int origin, int destination) const { return cheapest_[size_t(origin * zoneSide_ + destination)]; }
    void offer(int origin, int destination, int price);
    void noteRouteRule(QByteArrayView origin, QByteArrayView destination, QByteArrayView contains, int price);
    void treatSingleZoneAsFlat();

    // Every fare of fare_attributes.txt, numbered by fare_id; its price is
    // checked the first time a rule of the route names it.
    IdNumbers fareIds_;
    std::vector<PriceText> priceTexts_;  // by the number of the fare_id
    std::vector<int> prices_;            // by the number of the fare_id; -1 until checked
    QHash<QByteArray, size_t> containsIndex_;
    IdNumbers zones_;   // numbered from 1 by zoneNumber
    int zoneSide_ = 1;  // the zone numbers, 0 included
    std::vector<int> cheapest_ = {-1};  // by the pair of zone numbers (origin_id, destination_id); -1 for none
    std::vector<ContainsRule> containsRules_;
    bool anyRule_ = false;
    bool namesZones_ = false;
    QByteArray singleZone_;
    std::optional<int> singleZonePrice_;
    bool routeRulesOneZone_ = true;
    QString note_;
};

} // namespace gtfs
