#pragma once
// One trip of a feed turned into what the board reads: the rows of a route
// file (stop name, ticket number, fares by ticket number), the records of
// its announcement files and the stops' English names.

#include "gtfs/feed_source.h"

#include "announce/announcement_file.h"
#include "fare/fare_table.h"

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace gtfs {

struct ImportRequest {
    QString routeId;
    QString tripId;       // empty: the first trip of the route's most common stop pattern
    bool strict = false;  // a pair of stops without a fare is an error
    bool announceReading = false;  // the tape speaks the kana reading instead of the name as written
};

struct ImportedRoute {
    QString tripId;
    std::vector<fare::FareRow> rows;          // row r is the r-th stop of the trip
    std::vector<announce::TapeRow> tape;      // record k is spoken on leaving stop k
    std::vector<announce::TapeRow> englishTape;  // the same records in English; empty texts where a stop has no English name
    std::map<int, QString> englishNames;      // by row (1-based), where the feed has one
    int missingFares = 0;                     // pairs of stops the feed has no fare for
    int unreadNames = 0;                      // announced stops whose name has no reading (with announceReading)
    int namesWithoutEnglish = 0;              // stops without an English name
    QStringList notes;                        // for standard error: missing fares, texts CP932 cannot hold
};

// Throws ImportError on bad input; then nothing has been produced.
ImportedRoute importRoute(const FeedSource &source, const ImportRequest &request);

} // namespace gtfs
