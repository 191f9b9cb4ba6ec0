/*
 * Loads the kana readings of translations.txt into two hashes, one by stop id and one by the
 * Japanese text, and answers lookups from them. Readings::load tells the two layouts apart by the
 * table_name column, and only the GTFS layout can fill the hash by id. A lookup tries the id first
 * and then the name, and spoken falls back to the written name.
 */
#include "gtfs/readings.h"

namespace gtfs {
namespace {

// Language tags compare without regard to case (BCP 47), and feeds written
// by hand use "_" for "-" as locale names do: ja-HrKt and ja_Hrkt are readings.
bool isReadingLanguage(const QString &tag)
{
    QString normal = tag.trimmed();
    normal.replace(u'_', u'-');
    return normal.compare(QStringLiteral("ja-Hrkt"), Qt::CaseInsensitive) == 0;
}

// When a text occurs twice among the readings, the later row replaces the earlier one.
void loadJapaneseProfile(const CsvTable &table, QHash<QString, QString> &byName)
{
    const int text = table.requireColumn(QStringLiteral("trans_id"));
    const int language = table.requireColumn(QStringLiteral("lang"));
    const int translation = table.requireColumn(QStringLiteral("translation"));
    for (const CsvRow &row : table.rows())
        if (isReadingLanguage(row.fields.at(language)))
            byName.insert(row.fields.at(text), row.fields.at(translation));
}

void loadGtfsLayout(const CsvTable &table, QHash<QString, QString> &byName, QHash<QString, QString> &byStopId)
{
    const int tableName = table.requireColumn(QStringLiteral("table_name"));
    const int fieldName = table.requireColumn(QStringLiteral("field_name"));
    const int language = table.requireColumn(QStringLiteral("language"));
    const int translation = table.requireColumn(QStringLiteral("translation"));
    // These two are looked up without being required, since a file may key its rows by only one of
    // them.
    const int recordId = table.column(QStringLiteral("record_id"));
    const int fieldValue = table.column(QStringLiteral("field_value"));
    for (const CsvRow &row : table.rows()) {
        if (row.fields.at(tableName) != u"stops" || row.fields.at(fieldName) != u"stop_name"
            || !isReadingLanguage(row.fields.at(language)))
            continue;
        const QString id = CsvTable::field(row, recordId);
        const QString value = CsvTable::field(row, fieldValue);
        // A row with both keys is stored under the id alone, so its reading does not spread to
        // other stops of the same name. A row with neither key is dropped.
        if (!id.isEmpty())
            byStopId.insert(id, row.fields.at(translation));
        else if (!value.isEmpty())
            byName.insert(value, row.fields.at(translation));
    }
}

} // namespace

Readings Readings::load(const FeedSource &source)
{
    Readings readings;
    const std::optional<CsvTable> table = readOptionalTable(source, QStringLiteral("translations.txt"));
    if (!table)
        return readings;
    if (table->column(QStringLiteral("table_name")) >= 0)
        loadGtfsLayout(*table, readings.byName_, readings.byStopId_);
    else
        loadJapaneseProfile(*table, readings.byName_);
    return readings;
}

std::optional<QString> Readings::reading(const Stop &stop) const
{
    // The entry for this very stop goes before the one for its text. An empty translation counts
    // as no entry, so the name is still tried.
    QString reading = byStopId_.value(stop.id);
    if (reading.isEmpty())
        reading = byName_.value(stop.name);
    // A reading of nothing but blanks is treated as none; otherwise spoken would return blanks
    // instead of the name.
    if (reading.trimmed().isEmpty())
        return std::nullopt;
    return reading;
}

QString Readings::spoken(const Stop &stop) const
{
    return reading(stop).value_or(stop.name);
}

} // namespace gtfs
