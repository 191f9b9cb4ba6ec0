#pragma once
// One trip of a feed turned into what the board reads: the rows of a route
// file (stop name, ticket number, fares by ticket number) and the records
// of its announcement file.

#include "gtfs/announcement_file.h"
#include "gtfs/feed_source.h"

#include "fare/fare_table.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace gtfs {

struct ImportRequest {
    QString routeId;
    QString tripId;       // empty: the first trip of the route's most common stop pattern
    bool strict = false;  // a pair of stops without a fare is an error
};

struct ImportedRoute {
    QString tripId;
    std::vector<fare::FareRow> rows;  // row r is the r-th stop of the trip
    std::vector<TapeRecord> tape;     // record k is spoken on leaving stop k
    int missingFares = 0;             // pairs of stops the feed has no fare for
    int unreadNames = 0;              // announced stops whose name has no reading
    QStringList notes;                // for standard error: missing fares, texts CP932 cannot hold
};

// Throws ImportError on bad input; then nothing has been produced.
ImportedRoute importRoute(const FeedSource &source, const ImportRequest &request);

} // namespace gtfs
