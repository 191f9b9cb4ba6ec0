#pragma once
// What translations.txt says about the names of the stops of one trip: the
// kana reading (ja-Hrkt, in any case, "_" or "-"), for announcements that
// speak names the way passengers hear them, and the English name (en, or an
// en-* variant such as EN-us; plain en wins over a variant). Both layouts of
// the file are read: the older one of GTFS-JP (trans_id = the Japanese
// text, lang, translation) and the one of GTFS (table_name, field_name,
// language, translation, record_id, field_value). Only the rows of the
// stops asked for are kept.

#include "gtfs/feed.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace gtfs {

class StopTranslations {
public:
    // An absent translations.txt gives no translations.
    static StopTranslations load(const FeedSource &source, const std::vector<const Stop *> &stops);

    // The reading of the stop's name, or nothing when the feed has none.
    std::optional<QString> reading(const Stop &stop) const;
    // The English name, or nothing when the feed has none.
    std::optional<QString> english(const Stop &stop) const;

    struct Names {
        QString reading;
        QString english;
        int englishRank = 0;  // 0: none, 1: an en-* variant, 2: en
    };

private:
    const Names *find(const Stop &stop, QString Names::*member) const;

    QHash<QByteArray, Names> byName_;    // by the name as stops.txt writes it
    QHash<QByteArray, Names> byStopId_;
};

} // namespace gtfs
