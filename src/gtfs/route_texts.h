#pragma once
// The texts of an imported trip: the stop names of the route file, the
// announcements in Japanese and English, and the English names.

#include "gtfs/feed.h"
#include "gtfs/route_import.h"

#include <vector>

namespace gtfs {

// One stop of the trip as the import needs it.
struct TripPoint {
    const Stop *stop = nullptr;   // the pole the trip serves
    const Stop *named = nullptr;  // where its name comes from
    QByteArray zone;
    bool boarding = true;
    bool alighting = true;
};

// "次は、<name>です。", or "次は、終点、<name>です。" for the last stop.
QString nextStopText(const QString &spokenName, bool terminus);
// "The next stop is <name>.", or "The next stop is <name>, the last stop."
QString englishNextStopText(const QString &name, bool terminus);

// Fills the names of route.rows, the tapes and the English names from the
// stops of the trip and translations.txt. The tape speaks each name as the
// feed writes it, or its kana reading where announceReading asks for it.
void writeTexts(ImportedRoute &route, const std::vector<TripPoint> &points, const FeedSource &source,
                bool announceReading);

} // namespace gtfs
