/*
 * Writes the stop names into the rows and builds both tapes in one pass over the stops of the
 * trip. The rows must already be there, one per point. Text bound for the CP932 files goes through
 * written, which returns the form the file can hold and adds a note to the route when that
 * differs. What has been checked or noted is shared across the whole pass, so a repeated name
 * costs little and is reported once.
 */
#include "gtfs/route_texts.h"

#include "gtfs/stop_translations.h"
#include "gtfs/written_text.h"

#include <QSet>

#include <algorithm>

namespace gtfs {
namespace {

struct WrittenTexts {
    Cp932Memo cp932;
    QSet<QString> noted;        // texts whose change is noted
    QSet<QString> asTheyStand;  // texts written unchanged, so checked once
};

// The text as the files hold it; a change is noted once per text.
QString written(ImportedRoute &route, WrittenTexts &texts, const std::function<QString()> &what, const QString &text)
{
    // The test is by text alone, so two stops of the same name share one verdict, and a note names
    // the first place the text was met.
    if (texts.asTheyStand.contains(text))
        return text;
    const WrittenText result = writtenText(what, text, texts.cp932);
    if (result.note.isEmpty()) {
        texts.asTheyStand.insert(text);
    } else if (!texts.noted.contains(text)) {
        texts.noted.insert(text);
        route.notes.append(result.note);
    }
    return result.text;
}

// Latin letters with accents (Ōdōri) lose them in the CP932 tape, which
// has no code for them; the English voice reads the plain letters well.
QString withoutAccents(const QString &text)
{
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text;
    QString plain;
    // Decomposed, Ō is O followed by a combining macron; the macron is a nonspacing mark and is
    // dropped, so Ōdōri becomes Odori.
    for (QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            plain += c;
    return plain.normalized(QString::NormalizationForm_C);
}

void noteUnread(ImportedRoute &route, size_t announced)
{
    // The count rises only when readings were asked for, so otherwise this stays silent.
    if (route.unreadNames > 0)
        route.notes.append(QStringLiteral("translations.txt：案内する停留所 %1 か所のうち %2 か所の名前に読み（ja-Hrkt）が"
                                          "ありません。放送は名前を書かれたとおりに読みます。")
                               .arg(announced)
                               .arg(route.unreadNames));
}

} // namespace

QString nextStopText(const QString &spokenName, bool terminus)
{
    return terminus ? QStringLiteral("次は、終点、%1です。").arg(spokenName)
                    : QStringLiteral("次は、%1です。").arg(spokenName);
}

QString englishNextStopText(const QString &name, bool terminus)
{
    return terminus ? QStringLiteral("The next stop is %1, the last stop.").arg(name)
                    : QStringLiteral("The next stop is %1.").arg(name);
}

void writeTexts(ImportedRoute &route, const std::vector<TripPoint> &points, const FeedSource &source,
                bool announceReading)
{
    std::vector<const Stop *> named;
    for (const TripPoint &point : points)
        named.push_back(point.named);
    const StopTranslations translations = StopTranslations::load(source, named);
    WrittenTexts texts;
    for (size_t r = 0; r < points.size(); ++r) {
        const Stop &stop = *points[r].named;
        // The texts that name a text in a note are made only for a note.
        const auto what = [&stop] { return QStringLiteral("stops.txt %1 行目の停留所名").arg(stop.line); };
        route.rows[r].Chimei = written(route, texts, what, stop.name);
        const std::optional<QString> english = translations.english(stop);
        // Kept with its accents, unlike the tape text below. The key counts from 1, so the first
        // stop is 1.
        if (english)
            route.englishNames[int(r) + 1] = *english;
        else
            ++route.namesWithoutEnglish;
        // The first stop is never announced, so the record for stop r lies at r - 1: three stops
        // give two records, the second for the terminus.
        if (r == 0)
            continue;
        const bool terminus = r + 1 == points.size();
        const std::optional<QString> reading = announceReading ? translations.reading(stop) : std::nullopt;
        // Counted after the first stop is skipped, to match the number of announced stops in the
        // note; namesWithoutEnglish includes the first stop.
        route.unreadNames += announceReading && !reading ? 1 : 0;
        const auto spokenWhat = [&] {
            return reading ? QStringLiteral("translations.txt の「%1」の読み").arg(stop.name) : what();
        };
        route.tape.push_back({nextStopText(written(route, texts, spokenWhat, reading.value_or(stop.name)), terminus), 1, 0});
        const auto englishWhat = [&stop] { return QStringLiteral("translations.txt の「%1」の英語名").arg(stop.name); };
        // A record is added even without an English name, with an empty text, so that both tapes
        // keep the same index for the same stop.
        route.englishTape.push_back(
            {english ? englishNextStopText(written(route, texts, englishWhat, withoutAccents(*english)), terminus)
                     : QString(),
             0, 0});
    }
    // The subtraction needs at least one point; chooseTrip has already made sure of two.
    noteUnread(route, points.size() - 1);
}

} // namespace gtfs
