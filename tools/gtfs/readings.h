#pragma once
// Kana readings (ja-Hrkt, in any case, "_" or "-") of stop names from translations.txt, so that the
// announcement speaks names the way passengers hear them. Both layouts of
// the file are read: the older one of GTFS-JP (trans_id = the Japanese
// text, lang, translation) and the one of GTFS (table_name, field_name,
// language, translation, record_id, field_value).

#include "gtfs/feed.h"

#include <QHash>
#include <QString>

#include <optional>

namespace gtfs {

class Readings {
public:
    // An absent translations.txt gives no readings.
    static Readings load(const FeedSource &source);

    // The reading of the stop's name, or nothing when the feed has none.
    std::optional<QString> reading(const Stop &stop) const;
    // The reading, or the name itself when the feed has none.
    QString spoken(const Stop &stop) const;

private:
    QHash<QString, QString> byName_;
    QHash<QString, QString> byStopId_;
};

} // namespace gtfs
