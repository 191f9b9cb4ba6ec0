/*
 * Turns the price and rule tables of a feed into fare lookups for one route. Loading keeps the
 * rules that apply and splits them into a cheapest-price table, keyed by origin and destination
 * zone, and a list of rules that name the zones passed. It may also add one flat price under the
 * pair of empty zones. A lookup takes the lowest price found in both places. That empty pair
 * stands for every ride: fare() tries it each time, and chargesByZone() is false once it is there.
 */
#include "gtfs/fare_finder.h"

#include "gtfs/csv_table.h"
#include "gtfs/feed.h"
#include "gtfs/import_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gtfs {
namespace {

constexpr int kMaxFare = std::numeric_limits<qint16>::max();
using PriceText = FareFinder::PriceText;


// Keeps each price as text with its line, so that checkedPrice() can judge it later and still
// point at the row. A repeated fare_id replaces the earlier entry, so its last row counts.
QHash<QString, PriceText> loadPriceTexts(const FeedSource &source)
{
    const CsvTable table = readTable(source, QStringLiteral("fare_attributes.txt"));
    const int id = table.requireColumn(QStringLiteral("fare_id"));
    const int price = table.requireColumn(QStringLiteral("price"));
    QHash<QString, PriceText> prices;
    for (const CsvRow &row : table.rows())
        prices.insert(row.fields.at(id), {row.fields.at(price), row.line});
    return prices;
}

// Prices are checked only for the fares the route uses, so that a bad
// price elsewhere in the feed does not block this route.
int checkedPrice(const QString &fareId, const PriceText &price)
{
    bool ok = false;
    const double value = price.text.toDouble(&ok);
    // Parsing as a double lets 210.00 through as 210, while 210.5 fails the floor test. The range
    // is tested before the cast, so the int cannot overflow.
    if (!ok || !std::isfinite(value) || value < 0 || value > kMaxFare || value != std::floor(value))
        throw ImportError(QStringLiteral("fare_attributes.txt %1 行目：fare_id「%3」の price「%2」は運賃の欄に入りません"
                                         "（0 から %4 までの整数の円）。")
                              .arg(price.line).arg(price.text, fareId).arg(kMaxFare));
    return int(value);
}

} // namespace

FareFinder FareFinder::singleFare(const QHash<QString, PriceText> &priceTexts, const std::optional<CsvTable> &rules)
{
    const QString what = rules ? QStringLiteral("fare_rules.txt に規則が一つもなく")
                               : QStringLiteral("fare_rules.txt がなく");
    if (priceTexts.size() != 1)
        throw ImportError(QStringLiteral("%1、fare_attributes.txt の運賃が %2 件あります。どの運賃がどの区間のものか"
                                         "分からないので取り込めません。")
                              .arg(what)
                              .arg(priceTexts.size()));
    const QString fareId = priceTexts.constBegin().key();
    const int price = checkedPrice(fareId, priceTexts.constBegin().value());
    FareFinder finder;
    // The empty pair matches every ride in fare(), so no stop needs a zone.
    finder.offer(QString(), QString(), price);
    finder.note_ = QStringLiteral("%1、fare_attributes.txt の運賃はただ一つ（fare_id「%2」%3 円）なので、"
                                  "均一運賃としてすべての区間に %3 円を入れました。")
                       .arg(what, fareId)
                       .arg(price);
    return finder;
}

FareFinder FareFinder::load(const FeedSource &source, const QString &routeId)
{
    const QHash<QString, PriceText> priceTexts = loadPriceTexts(source);
    const std::optional<CsvTable> rules = readOptionalTable(source, QStringLiteral("fare_rules.txt"));
    // Without rules a feed's one fare applies everywhere, as GTFS reads it.
    if (!rules || rules->rows().empty())
        return singleFare(priceTexts, rules);
    const CsvTable &table = *rules;
    const int fareCol = table.requireColumn(QStringLiteral("fare_id"));
    const int routeCol = table.column(QStringLiteral("route_id"));
    const int originCol = table.column(QStringLiteral("origin_id"));
    const int destinationCol = table.column(QStringLiteral("destination_id"));
    const int containsCol = table.column(QStringLiteral("contains_id"));

    FareFinder finder;
    bool anyRule = false;
    QHash<QString, int> prices;  // checked, by fare_id
    // contains_id rules of one fare form one rule: by fare_id, route, origin, destination.
    QHash<QString, size_t> containsIndex;
    for (const CsvRow &row : table.rows()) {
        // A missing route_id column reads as empty text, which makes the row apply to every route.
        const QString route = CsvTable::field(row, routeCol);
        if (!route.isEmpty() && route != routeId)
            continue;
        anyRule = true;
        const QString &fareId = row.fields.at(fareCol);
        // Each fare is looked up and checked at its first applicable row; later rows reuse the
        // number.
        if (!prices.contains(fareId)) {
            const auto text = priceTexts.constFind(fareId);
            if (text == priceTexts.constEnd())
                throw ImportError(QStringLiteral("%1：fare_id「%2」が fare_attributes.txt にありません。")
                                      .arg(table.where(row), fareId));
            prices.insert(fareId, checkedPrice(fareId, text.value()));
        }
        const int price = prices.value(fareId);
        const QString origin = CsvTable::field(row, originCol);
        const QString destination = CsvTable::field(row, destinationCol);
        const QString contains = CsvTable::field(row, containsCol);
        finder.namesZones_ |= !origin.isEmpty() || !destination.isEmpty() || !contains.isEmpty();
        // Only rules that name the route can show that it is a one-zone route, so rules for any
        // route are left out here.
        if (!route.isEmpty())
            finder.noteRouteRule(origin, destination, contains, price);
        if (contains.isEmpty()) {
            finder.offer(origin, destination, price);
            continue;
        }
        // The separator keeps the parts apart: without it, origin 1 with destination 23 and origin
        // 12 with destination 3 would give the same key.
        const QString key = QStringList{fareId, route, origin, destination}.join(QChar(0x1F));
        auto index = containsIndex.constFind(key);
        if (index == containsIndex.constEnd()) {
            // An index stays valid when push_back moves the vector's storage. The size is read
            // before the push, so it is the new rule's position.
            index = containsIndex.insert(key, finder.containsRules_.size());
            finder.containsRules_.push_back({origin, destination, {}, price});
        }
        // Rows of one fare with contains_id 1, 2 and 3 end as one rule with the zones 1, 2 and 3,
        // which a ride through 1 and 2 alone does not match.
        finder.containsRules_[index.value()].zones.insert(contains);
    }
    if (!anyRule)
        throw ImportError(QStringLiteral("fare_rules.txt：系統「%1」の運賃規則がありません（route_id が %1 の行も、"
                                         "route_id が空の行もありません）。運賃が分からないので取り込めません。")
                              .arg(routeId));
    // Has to follow the loop, since any later row can still show a second zone.
    finder.treatSingleZoneAsFlat();
    return finder;
}

// Tracks whether every rule so far goes from one and the same zone to itself. Rules from 5 to 5 at
// 200 and then at 180 leave zone 5 and price 180. A rule from 5 to 6 then clears the flag for
// good, and treatSingleZoneAsFlat() drops the zone left behind.
void FareFinder::noteRouteRule(const QString &origin, const QString &destination, const QString &contains, int price)
{
    const bool sameZone = !origin.isEmpty() && origin == destination && contains.isEmpty()
                          && (singleZone_.isEmpty() || singleZone_ == origin);
    routeRulesOneZone_ = routeRulesOneZone_ && sameZone;
    if (!routeRulesOneZone_)
        return;
    singleZone_ = origin;
    singleZonePrice_ = std::min(price, singleZonePrice_.value_or(price));
}

void FareFinder::treatSingleZoneAsFlat()
{
    // The flag starts true, so a route with only any-route rules arrives with it still set; the
    // missing price tells that case apart.
    if (!routeRulesOneZone_ || !singleZonePrice_) {
        singleZone_.clear();
        return;
    }
    // This is one more candidate, not an override: a cheaper matching rule still wins in fare().
    offer(QString(), QString(), *singleZonePrice_);
}

bool FareFinder::chargesByZone() const
{
    // A contains_id rule with empty ends counts as naming a zone but adds nothing to cheapest_, so
    // it still makes the fare depend on zones.
    return namesZones_ && !cheapest_.contains(qMakePair(QString(), QString()));
}

// Keeps the lowest price of each pair, so the order of the rows does not matter.
void FareFinder::offer(const QString &origin, const QString &destination, int price)
{
    const QPair<QString, QString> key(origin, destination);
    const auto it = cheapest_.find(key);
    if (it == cheapest_.end())
        cheapest_.insert(key, price);
    else if (price < it.value())
        it.value() = price;
}

std::optional<int> FareFinder::fare(const QString &originZone, const QString &destinationZone,
                                    const QSet<QString> &zones) const
{
    std::optional<int> best;
    const auto consider = [&best](int price) {
        if (!best || price < *best)
            best = price;
    };
    const QString any;
    // An exact pair has no precedence over an open one: with 300 for zone 1 to 2 and 250 for zone
    // 1 to any, the ride costs 250.
    for (const QPair<QString, QString> &key : {qMakePair(originZone, destinationZone), qMakePair(originZone, any),
                                               qMakePair(any, destinationZone), qMakePair(any, any)}) {
        const auto it = cheapest_.constFind(key);
        if (it != cheapest_.constEnd())
            consider(it.value());
    }
    for (const ContainsRule &rule : containsRules_) {
        const bool ends = (rule.origin.isEmpty() || rule.origin == originZone)
                          && (rule.destination.isEmpty() || rule.destination == destinationZone);
        if (ends && rule.zones == zones)
            consider(rule.price);
    }
    return best;
}

} // namespace gtfs
