/*
 * Loads the translations of a given set of stops and answers lookups for single stops. load
 * collects the wanted ids and names, then lets the header callback settle the layout and the
 * column indexes that the row callback relies on. Each row that passes the filters is merged by
 * keep into an entry under the stop's id or its name. The lookups share find, which takes the
 * first of the two entries that has text for the member asked for.
 */
#include "gtfs/stop_translations.h"

#include "gtfs/byte_keys.h"
#include "gtfs/feed_table.h"

#include "fare/route_names.h"

#include <QSet>

namespace gtfs {
namespace {

enum class Language { Other, Reading, EnglishVariant, English };

// Whether a tag reads as name (lower case, with "-"), without regard to
// case and with "_" for "-".
bool tagReads(QByteArrayView tag, QByteArrayView name)
{
    // Equal lengths keep name[i] in range and stop a mere prefix from matching.
    if (tag.size() != name.size())
        return false;
    for (qsizetype i = 0; i < tag.size(); ++i) {
        const char c = tag[i] == '_' ? '-' : tag[i];
        if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != name[i])
            return false;
    }
    return true;
}

// Language tags compare without regard to case (BCP 47), and feeds written
// by hand use "_" for "-" as locale names do: ja-HrKt and ja_Hrkt are
// readings, en, EN and en_US English.
Language languageOf(QByteArrayView field)
{
    const QByteArrayView tag = field.trimmed();
    if (tagReads(tag, "ja-hrkt"))
        return Language::Reading;
    if (tagReads(tag, "en"))
        return Language::English;
    // The size test guards first(3). "en_US" starts with "en_", which reads as "en-" and makes a
    // variant; "eng" has another third character and is Other.
    return tag.size() >= 3 && tagReads(tag.first(3), "en-") ? Language::EnglishVariant : Language::Other;
}

// Merges one row into names. The last reading row wins, while an English text must outrank the one
// held: after en-GB, a row for en-US changes nothing, but one for en replaces it.
void keep(StopTranslations::Names &names, Language language, const QString &translation)
{
    if (language == Language::Reading) {
        names.reading = translation;
        return;
    }
    const int rank = language == Language::English ? 2 : 1;
    const QString english = fare::trimmedName(translation);
    // The rank rises only together with a text that is not empty, so an empty en row cannot shut
    // out a variant.
    if (rank > names.englishRank && !english.isEmpty()) {
        names.english = english;
        names.englishRank = rank;
    }
}

// What the rows are matched against, in UTF-8 bytes so that it compares directly with the fields
// of the file.
struct Wanted {
    QSet<QByteArray> ids;
    QSet<QByteArray> names;
};

} // namespace

StopTranslations StopTranslations::load(const FeedSource &source, const std::vector<const Stop *> &stops)
{
    Wanted wanted;
    for (const Stop *stop : stops) {
        wanted.ids.insert(stop->id);
        wanted.names.insert(stop->name.toUtf8());
    }
    StopTranslations result;
    // Set by the header callback and read by the row callback, both through references, so the
    // header has to be handled before the first row.
    bool gtfsLayout = false;
    int text = -1, language = -1, translation = -1, tableName = -1, fieldName = -1, recordId = -1, fieldValue = -1;
    readTable(
        source, QStringLiteral("translations.txt"),
        [&](const TableHeader &header) {
            gtfsLayout = header.column(QStringLiteral("table_name")) >= 0;
            translation = header.requireColumn(QStringLiteral("translation"));
            if (!gtfsLayout) {
                text = header.requireColumn(QStringLiteral("trans_id"));
                language = header.requireColumn(QStringLiteral("lang"));
                return;
            }
            tableName = header.requireColumn(QStringLiteral("table_name"));
            fieldName = header.requireColumn(QStringLiteral("field_name"));
            language = header.requireColumn(QStringLiteral("language"));
            // A row is tied to its stop by either of these two columns, so neither is required.
            recordId = header.column(QStringLiteral("record_id"));
            fieldValue = header.column(QStringLiteral("field_value"));
        },
        [&](const TableRow &row) {
            if (gtfsLayout && (row.field(tableName) != "stops" || row.field(fieldName) != "stop_name"))
                return;
            const Language lang = languageOf(row.field(language));
            if (lang == Language::Other)
                return;
            if (!gtfsLayout) {
                const QByteArrayView name = row.field(text);
                // The test comes before operator[], which would otherwise create an entry for
                // every name in the file.
                if (wanted.names.contains(asKey(name)))
                    keep(result.byName_[name.toByteArray()], lang, row.text(translation));
                return;
            }
            const QByteArrayView id = row.field(recordId);
            const QByteArrayView value = row.field(fieldValue);
            // A row with a record_id is judged by that alone: if the id is not wanted, its
            // field_value is not tried.
            if (!id.isEmpty()) {
                if (wanted.ids.contains(asKey(id)))
                    keep(result.byStopId_[id.toByteArray()], lang, row.text(translation));
            } else if (!value.isEmpty() && wanted.names.contains(asKey(value))) {
                keep(result.byName_[value.toByteArray()], lang, row.text(translation));
            }
        });
    return result;
}

// A stop's own translation first, then the one of its name.
const StopTranslations::Names *StopTranslations::find(const Stop &stop, QString Names::*member) const
{
    // An entry may hold only one of the two texts, so the member itself is tested, not just the
    // entry. A stop with a reading under its id and an English name under its name gets each from
    // its own entry. The pointer leads into the hash and holds only while that is unchanged.
    const auto byId = byStopId_.constFind(stop.id);
    if (byId != byStopId_.constEnd() && !((*byId).*member).trimmed().isEmpty())
        return &*byId;
    const auto byName = byName_.constFind(stop.name.toUtf8());
    if (byName != byName_.constEnd() && !((*byName).*member).trimmed().isEmpty())
        return &*byName;
    return nullptr;
}

std::optional<QString> StopTranslations::reading(const Stop &stop) const
{
    const Names *names = find(stop, &Names::reading);
    // Handed out as stored: find trims only for its test.
    return names ? std::optional<QString>(names->reading) : std::nullopt;
}

std::optional<QString> StopTranslations::english(const Stop &stop) const
{
    const Names *names = find(stop, &Names::english);
    return names ? std::optional<QString>(names->english) : std::nullopt;
}

} // namespace gtfs
