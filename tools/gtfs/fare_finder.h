#pragma once
// Fares of one route as a feed defines them: the rules of fare_rules.txt
// for that route_id or for any route (an empty route_id), matched by the
// zone_id of the boarding and alighting stops (an empty origin_id or
// destination_id matches every zone), priced in fare_attributes.txt. A rule
// with contains_id applies when the ride passes through exactly the zones
// its rules list. Where several rules match, the rider pays the cheapest.

#include "gtfs/csv_table.h"
#include "gtfs/feed_source.h"

#include <QHash>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace gtfs {

class FareFinder {
public:
    struct PriceText {
        QString text;  // as fare_attributes.txt writes the price
        int line = 0;
    };

    // Reads the rules that apply to routeId. Throws ImportError for a rule
    // whose fare_id has no price, a price that is not whole yen from 0 to
    // 32767 (what a fare column holds), or a route that no rule applies to.
    // A feed without rules (no fare_rules.txt, or one without rows) and with
    // one fare in fare_attributes.txt charges that fare for every pair; with
    // more fares it throws.
    static FareFinder load(const FeedSource &source, const QString &routeId);

    // Whether the fare depends on zones, so that every stop needs one: some
    // rule names a zone and no rule gives a fare for every pair.
    bool chargesByZone() const;

    // The fare from a stop in originZone to one in destinationZone; zones
    // are the zone_ids of every stop of the ride, both ends included (only
    // contains_id rules read them). Nothing when no rule matches.
    std::optional<int> fare(const QString &originZone, const QString &destinationZone,
                            const QSet<QString> &zones) const;

    bool hasContainsRules() const { return !containsRules_.empty(); }

    // The zone of a route whose own rules all go from one zone to itself:
    // the publisher made the whole route one zone, so its fare applies to
    // every pair even where a pole carries another zone (poles shared with
    // zone-fare routes do). Empty for any other route.
    const QString &singleZone() const { return singleZone_; }

    // What the user should know about how the fares were found; empty
    // when they come from the route's rules as written.
    const QString &note() const { return note_; }

private:
    struct ContainsRule {
        QString origin;
        QString destination;
        QSet<QString> zones;
        int price = 0;
    };

    static FareFinder singleFare(const QHash<QString, PriceText> &priceTexts, const std::optional<CsvTable> &rules);
    void offer(const QString &origin, const QString &destination, int price);
    void noteRouteRule(const QString &origin, const QString &destination, const QString &contains, int price);
    void treatSingleZoneAsFlat();

    QHash<QPair<QString, QString>, int> cheapest_;  // by (origin_id, destination_id)
    std::vector<ContainsRule> containsRules_;
    bool namesZones_ = false;
    QString singleZone_;
    std::optional<int> singleZonePrice_;
    bool routeRulesOneZone_ = true;
    QString note_;
};

} // namespace gtfs
