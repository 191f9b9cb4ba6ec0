#include "gtfs/fare_finder.h"

#include "gtfs/feed.h"
#include "gtfs/feed_table.h"
#include "gtfs/import_error.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gtfs {
namespace {

constexpr int kMaxFare = std::numeric_limits<qint16>::max();
using PriceText = FareFinder::PriceText;

// Where fare_attributes.txt gives a fare_id twice, its last row holds.
void loadPriceTexts(const FeedSource &source, IdNumbers &fareIds, std::vector<PriceText> &texts)
{
    int id = -1, price = -1;
    readRequiredTable(
        source, QStringLiteral("fare_attributes.txt"),
        [&](const TableHeader &header) {
            id = header.requireColumn(QStringLiteral("fare_id"));
            price = header.requireColumn(QStringLiteral("price"));
        },
        [&](const TableRow &row) {
            const size_t number = size_t(fareIds.add(row.field(id)));
            PriceText text{std::string(byteKey(row.field(price))), row.line()};
            if (number < texts.size())
                texts[number] = std::move(text);
            else
                texts.push_back(std::move(text));
        });
}

// Prices are checked only for the fares the route uses, so that a bad
// price elsewhere in the feed does not block this route.
int checkedPrice(const QByteArray &fareId, const PriceText &price)
{
    bool ok = false;
    const QByteArray text(price.text.data(), qsizetype(price.text.size()));
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < 0 || value > kMaxFare || value != std::floor(value))
        throw ImportError(QStringLiteral("fare_attributes.txt %1 行目：fare_id「%3」の price「%2」は運賃の欄に入りません"
                                         "（0 から %4 までの整数の円）。")
                              .arg(price.line).arg(shown(text), shown(fareId)).arg(kMaxFare));
    return int(value);
}

} // namespace

// One row of fare_rules.txt that applies to the route.
struct FareFinder::Rule {
    QByteArrayView fareId;
    QByteArrayView route;
    QByteArrayView origin;
    QByteArrayView destination;
    QByteArrayView contains;
    // The zone numbers of origin and destination, -1 off the trip; a rule
    // from a zone off the trip is never offered, so its destination may be
    // left at -1 unlooked.
    int from = 0;
    int to = 0;
};

FareFinder FareFinder::singleFare(const IdNumbers &fareIds, const std::vector<PriceText> &priceTexts, bool rulesFile)
{
    const QString what = rulesFile ? QStringLiteral("fare_rules.txt に規則が一つもなく")
                                   : QStringLiteral("fare_rules.txt がなく");
    if (fareIds.size() != 1)
        throw ImportError(QStringLiteral("%1、fare_attributes.txt の運賃が %2 件あります。どの運賃がどの区間のものか"
                                         "分からないので取り込めません。")
                              .arg(what)
                              .arg(fareIds.size()));
    const QByteArray fareId = fareIds.id(0);
    const int price = checkedPrice(fareId, priceTexts.front());
    FareFinder finder;
    finder.offer(0, 0, price);
    finder.note_ = QStringLiteral("%1、fare_attributes.txt の運賃はただ一つ（fare_id「%2」%3 円）なので、"
                                  "均一運賃としてすべての区間に %3 円を入れました。")
                       .arg(what, shown(fareId))
                       .arg(price);
    return finder;
}

void FareFinder::numberZones(const QSet<QByteArray> &tripZones)
{
    for (const QByteArray &zone : tripZones)
        if (!zone.isEmpty())
            zones_.add(zone);
    zoneSide_ = zones_.size() + 1;
    cheapest_.assign(size_t(zoneSide_) * size_t(zoneSide_), -1);
}

FareFinder FareFinder::load(const FeedSource &source, const QByteArray &routeId, const QSet<QByteArray> &tripZones)
{
    FareFinder finder;
    finder.numberZones(tripZones);
    loadPriceTexts(source, finder.fareIds_, finder.priceTexts_);
    finder.prices_.assign(finder.priceTexts_.size(), -1);
    int fareCol = -1, routeCol = -1, originCol = -1, destinationCol = -1, containsCol = -1;
    bool anyRow = false;
    // The rule the filter read, for the row it lets through next (a row
    // with quotes goes to the handler without the filter).
    struct {
        int line = 0;
        Rule rule;
    } filtered;
    const auto ruleOf = [&](const TableRow &row, QByteArrayView route) {
        return Rule{row.field(fareCol), route, row.field(originCol), row.field(destinationCol), row.field(containsCol)};
    };
    // Rules usually come sorted by origin_id: its number is looked up once
    // for a run of rows.
    QByteArray lastOrigin;
    int lastOriginNumber = 0;
    const auto originNumber = [&](QByteArrayView origin) {
        if (!sameBytes(origin, lastOrigin)) {
            lastOrigin = origin.toByteArray();
            lastOriginNumber = finder.zoneNumber(origin);
        }
        return lastOriginNumber;
    };
    const bool rulesFile = readTable(
        source, QStringLiteral("fare_rules.txt"),
        [&](const TableHeader &header) {
            fareCol = header.requireColumn(QStringLiteral("fare_id"));
            routeCol = header.column(QStringLiteral("route_id"));
            originCol = header.column(QStringLiteral("origin_id"));
            destinationCol = header.column(QStringLiteral("destination_id"));
            containsCol = header.column(QStringLiteral("contains_id"));
        },
        [&](const TableRow &row) {
            anyRow = true;
            if (filtered.line == row.line()) {
                finder.add(filtered.rule, row);
                return;
            }
            const QByteArrayView route = row.field(routeCol);
            if (!route.isEmpty() && !sameBytes(route, routeId))
                return;
            Rule rule = ruleOf(row, route);
            rule.from = finder.zoneNumber(rule.origin);
            rule.to = finder.zoneNumber(rule.destination);
            finder.add(rule, row);
        },
        [&](const TableRow &row) {
            anyRow = true;
            filtered.line = 0;
            // The route first: the rules of other routes are not split further.
            const QByteArrayView route = row.field(routeCol);
            if (!route.isEmpty() && !sameBytes(route, routeId))
                return false;
            Rule &rule = filtered.rule;
            rule = ruleOf(row, route);
            // A rule from a zone off the trip needs no look at its destination.
            rule.from = originNumber(rule.origin);
            rule.to = rule.from < 0 ? -1 : finder.zoneNumber(rule.destination);
            // The route's own rules, contains_id rules and rules of no zone
            // tell how the route charges; a rule for any route between zones
            // that the trip does not pass does not.
            if (!rule.route.isEmpty() || !rule.contains.isEmpty() || (rule.from >= 0 && rule.to >= 0)) {
                filtered.line = row.line();
                return true;
            }
            finder.namesZones_ = true;
            return false;
        });
    // Without rules a feed's one fare applies everywhere, as GTFS reads it.
    if (!anyRow)
        return singleFare(finder.fareIds_, finder.priceTexts_, rulesFile);
    if (!finder.anyRule_)
        throw ImportError(QStringLiteral("fare_rules.txt：系統「%1」の運賃規則がありません（route_id が %1 の行も、"
                                         "route_id が空の行もありません）。運賃が分からないので取り込めません。")
                              .arg(shown(routeId)));
    finder.treatSingleZoneAsFlat();
    finder.priceTexts_.clear();
    finder.fareIds_ = {};
    finder.prices_.clear();
    finder.containsIndex_.clear();
    return finder;
}

void FareFinder::add(const Rule &rule, const TableRow &row)
{
    anyRule_ = true;
    const int fareNumber = fareIds_.find(rule.fareId);
    if (fareNumber < 0)
        throw ImportError(QStringLiteral("%1：fare_id「%2」が fare_attributes.txt にありません。")
                              .arg(row.where(), shown(rule.fareId.toByteArray())));
    int &price = prices_[size_t(fareNumber)];
    if (price < 0)
        price = checkedPrice(fareIds_.id(fareNumber), priceTexts_[size_t(fareNumber)]);
    namesZones_ |= !rule.origin.isEmpty() || !rule.destination.isEmpty() || !rule.contains.isEmpty();
    if (!rule.route.isEmpty())
        noteRouteRule(rule.origin, rule.destination, rule.contains, price);
    if (rule.contains.isEmpty()) {
        offer(rule.from, rule.to, price);
        return;
    }
    const QByteArray fareId = rule.fareId.toByteArray();
    // contains_id rules of one fare form one rule: by fare_id, route, origin, destination.
    const QByteArray key = QByteArrayList{fareId, rule.route.toByteArray(), rule.origin.toByteArray(),
                                          rule.destination.toByteArray()}
                               .join('\x1F');
    auto index = containsIndex_.constFind(key);
    if (index == containsIndex_.constEnd()) {
        index = containsIndex_.insert(key, containsRules_.size());
        containsRules_.push_back({rule.origin.toByteArray(), rule.destination.toByteArray(), {}, price});
    }
    ContainsRule &contains = containsRules_[index.value()];
    if (zoneNumber(rule.contains) < 0)
        contains.leavesTrip = true;
    else
        contains.zones.insert(rule.contains.toByteArray());
}

void FareFinder::noteRouteRule(QByteArrayView origin, QByteArrayView destination, QByteArrayView contains, int price)
{
    const bool sameZone = !origin.isEmpty() && origin == destination && contains.isEmpty()
                          && (singleZone_.isEmpty() || singleZone_ == origin);
    routeRulesOneZone_ = routeRulesOneZone_ && sameZone;
    if (!routeRulesOneZone_)
        return;
    singleZone_ = origin.toByteArray();
    singleZonePrice_ = std::min(price, singleZonePrice_.value_or(price));
}

void FareFinder::treatSingleZoneAsFlat()
{
    if (!routeRulesOneZone_ || !singleZonePrice_) {
        singleZone_.clear();
        return;
    }
    offer(0, 0, *singleZonePrice_);
}

bool FareFinder::chargesByZone() const
{
    return namesZones_ && cheapest(0, 0) < 0;
}

int FareFinder::zoneNumber(QByteArrayView zone) const
{
    if (zone.isEmpty())
        return 0;
    const int index = zones_.find(zone);
    return index < 0 ? -1 : index + 1;
}

// A fare between zones the trip does not pass is never asked for.
void FareFinder::offer(int origin, int destination, int price)
{
    if (origin < 0 || destination < 0)
        return;
    int &known = cheapest(origin, destination);
    if (known < 0 || price < known)
        known = price;
}

std::optional<int> FareFinder::fare(const Zone &originZone, const Zone &destinationZone,
                                    const QSet<QByteArray> &zones) const
{
    int best = -1;
    const auto consider = [&best](int price) {
        if (price >= 0 && (best < 0 || price < best))
            best = price;
    };
    const int origin = originZone.number;
    const int destination = destinationZone.number;
    if (origin >= 0 && destination >= 0)
        consider(cheapest(origin, destination));
    if (origin >= 0)
        consider(cheapest(origin, 0));
    if (destination >= 0)
        consider(cheapest(0, destination));
    consider(cheapest(0, 0));
    for (const ContainsRule &rule : containsRules_) {
        const bool ends = (rule.origin.isEmpty() || rule.origin == originZone.id)
                          && (rule.destination.isEmpty() || rule.destination == destinationZone.id);
        if (ends && !rule.leavesTrip && rule.zones == zones)
            consider(rule.price);
    }
    return best < 0 ? std::nullopt : std::optional<int>(best);
}

} // namespace gtfs
