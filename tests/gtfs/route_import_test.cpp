// Importing trips of the small fixture feed and of generated long feeds.
#include "feed_fixture.h"

#include "gtfs/import_error.h"
#include "gtfs/route_import.h"
#include "gtfs/written_text.h"

#include "helperlib/cp932.h"

#include <QFile>

#include <gmock/gmock.h>

#include <map>
#include <vector>

namespace {

using gtfs::FeedSource;
using gtfs::ImportedRoute;
using gtfs::ImportError;
using gtfs::ImportRequest;
using testing::HasSubstr;

ImportedRoute importFrom(const QString &feed, const QString &route, const QString &trip = {}, bool strict = false)
{
    // An empty trip leaves the choice of trip to the import. The fourth field of the request is
    // left at its default here; importReading sets it.
    return gtfs::importRoute(FeedSource::open(feed), ImportRequest{route, trip, strict});
}

// The import whose tape speaks the kana readings (--announce-reading).
ImportedRoute importReading(const QString &feed, const QString &route, const QString &trip = {}, bool strict = false)
{
    return gtfs::importRoute(FeedSource::open(feed), ImportRequest{route, trip, strict, true});
}

// Fare columns 1..n of a row.
std::vector<int> fares(const fare::FareRow &row, int n)
{
    // n must not exceed the number of columns. Index 0 of the result is the column of ticket 1.
    return std::vector<int>(row.Columns.begin(), row.Columns.begin() + n);
}

// Gives the message of the ImportError, or a fixed text when the import succeeds, so that a test
// can check for either. Exceptions of other types pass through and fail the test.
QString failureOf(const QString &feed, const ImportRequest &request)
{
    try {
        gtfs::importRoute(FeedSource::open(feed), request);
    } catch (const ImportError &e) {
        return e.message();
    }
    return QStringLiteral("(no failure)");
}

// Row r is the stop where a rider gets off, and column i the ticket held, numbered by the stop of
// boarding. Values therefore stand below the diagonal: a stop's own ticket and those of later
// stops have no fare yet.
TEST(RouteImport, ZoneFaresFillColumnsOfTheTicketsIssuedBefore)
{
    const ImportedRoute route = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    ASSERT_EQ(route.rows.size(), 4u);
    // 中央駅(ZA) 市役所前(ZB) 𠮷田町(ZC) みなと公園(ZD); ZB->ZC takes the cheaper of
    // two rules, ZC->ZD the rule without a route, ZA->ZD has none.
    EXPECT_EQ(fares(route.rows[0], 4), (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(fares(route.rows[1], 4), (std::vector<int>{150, 0, 0, 0}));
    // At 𠮷田町, ticket 1 from 中央駅 costs 200 and ticket 2 from 市役所前 costs 140. Column 3 is the ticket
    // issued at this very stop, so it stays 0.
    EXPECT_EQ(fares(route.rows[2], 4), (std::vector<int>{200, 140, 0, 0}));
    // The leading 0 is the pair ZA to ZD, which has no rule. By its value it looks like a column
    // without a ticket, which is why missingFares has to count it.
    EXPECT_EQ(fares(route.rows[3], 4), (std::vector<int>{0, 200, 150, 0}));
    for (size_t r = 0; r < route.rows.size(); ++r) {
        // With four stops there are numbers enough for one each, 1 to 4. Sharing numbers is tested
        // with the long feeds below. The columns from index 70 on must stay 0 whatever the fares
        // are.
        EXPECT_EQ(route.rows[r].SeiriNo, qint16(r + 1));
        EXPECT_TRUE(std::all_of(route.rows[r].Columns.begin() + 70, route.rows[r].Columns.end(),
                                [](qint16 v) { return v == 0; }));
    }
    EXPECT_EQ(route.missingFares, 1);
}

TEST(RouteImport, NamesComeFromParentStationsAndCp932)
{
    // The trip stops at poles such as S_CHUO_1, yet the row shows the name of the station above
    // the pole. 𠮷 has no CP932 code and becomes one question mark, although it takes two UTF-16
    // units in a QString.
    const ImportedRoute zone = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    QStringList names;
    for (const fare::FareRow &row : zone.rows)
        names.append(row.Chimei);
    EXPECT_EQ(names, (QStringList{"中央駅", "市役所前", "?田町", "みなと公園"}));
    // A station without a name leaves the pole its own.
    const ImportedRoute flat = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("F1"));
    EXPECT_EQ(flat.rows[1].Chimei, QStringLiteral("北口のりば"));
    // The replaced character is reported with its code point and the name as written, so that a
    // user can find it and correct the row by hand.
    EXPECT_THAT(zone.notes.join(u'\n').toStdString(), HasSubstr("𠮷 U+20BB7"));
    EXPECT_THAT(zone.notes.join(u'\n').toStdString(), HasSubstr("「?田町」と書きました"));
}

// Names of ASCII only are written without a look at the CP932 table.
TEST(RouteImport, EveryAsciiCharacterHasACp932Code)
{
    for (char16_t c = 0; c < 0x80; ++c)
        EXPECT_TRUE(helperlib::cp932CanEncode(QString(QChar(c)))) << int(c);
}

// One memo over the texts of an import answers as ICU does for each text,
// whatever the texts before it taught the memo.
TEST(RouteImport, Cp932MemoFindsTheCharactersIcuFinds)
{
    // The memo is shared by all the texts on purpose: é and 𠮷 come back in several of them, at
    // other positions, so an answer remembered from one text is used in the next.
    gtfs::Cp932Memo memo;
    const QStringList texts{"中央駅前", "駅前é通り", "é駅", "𠮷田町", "田町𠮷", "〜ー−", "Ōdōri", "", "abc"};
    for (const QString &text : texts) {
        // Each start position is tried, up to the end, where the rest is empty and -1 is expected.
        // In 𠮷田町 position 1 falls inside the surrogate pair, and there too the memo must agree
        // with ICU.
        for (qsizetype from = 0; from <= text.size(); ++from) {
            qsizetype bad = -1;
            const QString rest = text.mid(from);
            // bad counts from the start of rest, so from is added to get a position in text. The
            // conditional reads bad after the call has set it.
            const qsizetype expected = helperlib::cp932CanEncode(rest, &bad) ? -1 : from + bad;
            EXPECT_EQ(memo.firstLacking(text, from), expected) << text.toStdString() << " from " << from;
        }
    }
}

TEST(RouteImport, TapeAnnouncesEachNextStopWithItsReading)
{
    const ImportedRoute route = importReading(gtfs_test::smallFeedDir(), QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    // Four stops give three records, because nothing announces the first stop. Record i speaks the
    // name of row i + 2, counted from 1.
    ASSERT_EQ(route.tape.size(), 3u);
    EXPECT_EQ(route.tape[0].Text, QStringLiteral("次は、しやくしょまえです。"));
    // 𠮷田町 has no reading in the feed, so its name is spoken as it was written to the row, with the
    // question mark.
    EXPECT_EQ(route.tape[1].Text, QStringLiteral("次は、?田町です。"));
    // The last record has a wording of its own, with 終点 before the name, so the end of the trip
    // must be known when the text is made.
    EXPECT_EQ(route.tape[2].Text, QStringLiteral("次は、終点、みなとこうえんです。"));
    for (const announce::TapeRow &record : route.tape) {
        EXPECT_EQ(record.Step, 1);
        EXPECT_EQ(record.Flag, 0);
    }
}

TEST(RouteImport, ReadingsFromTheGtfsTranslationsLayout)
{
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    // The two readings are found in different ways: しやくしょ by record_id, the stop's own id, and みなと
    // by field_value, the stop's name. The English row has the same field_value as みなと and comes
    // after it, so taking a row without a look at its language would show in the last record.
    gtfs_test::writeText(feed, QStringLiteral("translations.txt"),
                         QStringLiteral("table_name,field_name,language,translation,record_id,record_sub_id,field_value\n"
                                        "stops,stop_name,ja-Hrkt,しやくしょ,S_SHI,,\n"
                                        "stops,stop_name,ja-Hrkt,みなと,,,みなと公園\n"
                                        "stops,stop_name,en,Minato Park,,,みなと公園\n"));
    const ImportedRoute route = importReading(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    EXPECT_EQ(route.tape[0].Text, QStringLiteral("次は、しやくしょです。"));
    EXPECT_EQ(route.tape[2].Text, QStringLiteral("次は、終点、みなとです。"));
}

// Without --announce-reading the tape speaks each name as the feed writes
// it, for a voice that reads kanji, and nothing is said about readings.
TEST(RouteImport, TapeSpeaksTheNamesAsWrittenByDefault)
{
    const struct {
        const char *feed;
        const char *route;
        QStringList texts;
    } cases[] = {
        {"small", "Z1", {"次は、市役所前です。", "次は、?田町です。", "次は、終点、みなと公園です。"}},
        {"as-published", "K1", {"次は、本町です。", "次は、市場です。", "次は、終点、港です。"}},
    };
    // One trip is imported from each feed without naming it, so these texts also rest on the trip
    // that the import chooses for the route.
    for (const auto &c : cases) {
        const ImportedRoute route = importFrom(gtfs_test::fixtureFeedDir(QString::fromUtf8(c.feed)), QString::fromUtf8(c.route));
        QStringList texts;
        for (const announce::TapeRow &record : route.tape)
            texts.append(record.Text);
        EXPECT_EQ(texts, c.texts) << c.feed;
        // Names are counted as unread when readings were asked for. Here they were not, so the
        // count is 0 although the small feed has no reading for 𠮷田町.
        EXPECT_EQ(route.unreadNames, 0) << c.feed;
        EXPECT_THAT(route.notes.join(u'\n').toStdString(), testing::Not(HasSubstr("読み（ja-Hrkt）"))) << c.feed;
    }
}

// English names in both layouts of translations.txt: "en" in any case and
// its variants ("EN-us", "en_GB"), plain "en" before a variant, a stop's
// own translation before the one of its name. Accents leave the CP932
// tape but stay in the names.
TEST(RouteImport, EnglishNamesFromEnAndItsVariants)
{
    // In both layouts the EN-us row for 中央駅 comes before the plain En row, and the plain one must
    // still win: neither taking the first row nor comparing tags with their case kept would pass.
    // The French row for みなと公園 comes last, so taking the last row would not pass either.
    const struct {
        const char *layout;
        const char *translations;
    } layouts[] = {
        {"GTFS", "table_name,field_name,language,translation,record_id,field_value\n"
                 "stops,stop_name,EN-us,Central Station (US),,中央駅\n"
                 "stops,stop_name,En,Central Station,,中央駅\n"
                 "stops,stop_name,en_GB,Town Hall,S_SHI,\n"
                 "stops,stop_name,ja-Hrkt,みなとこうえん,S_MINATO,\n"
                 "stops,stop_name,en-US,Minato Kōen,,みなと公園\n"
                 "stops,stop_name,fr,Parc Minato,,みなと公園\n"},
        {"GTFS-JP", "trans_id,lang,translation\n"
                    "中央駅,EN-us,Central Station (US)\n"
                    "中央駅,En,Central Station\n"
                    "市役所前,en_GB,Town Hall\n"
                    "みなと公園,ja-Hrkt,みなとこうえん\n"
                    "みなと公園,en-US,Minato Kōen\n"
                    "みなと公園,fr,Parc Minato\n"},
    };
    for (const auto &l : layouts) {
        QTemporaryDir dir;
        const QString feed = gtfs_test::copySmallFeed(dir);
        gtfs_test::writeText(feed, QStringLiteral("translations.txt"), QString::fromUtf8(l.translations));
        const ImportedRoute route = importFrom(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
        // The keys are row numbers from 1. Row 3 is absent rather than present with an empty text,
        // and is counted in namesWithoutEnglish instead.
        const std::map<int, QString> expected = {
            {1, QStringLiteral("Central Station")}, {2, QStringLiteral("Town Hall")}, {4, QStringLiteral("Minato Kōen")}};
        EXPECT_EQ(route.englishNames, expected) << l.layout;
        EXPECT_EQ(route.namesWithoutEnglish, 1) << l.layout;  // 𠮷田町
        // The English tape has as many records as the Japanese one. A stop without an English name
        // keeps an empty record, so that the later records still match their stops: record 1 is
        // empty for row 3, and record 2 speaks row 4.
        ASSERT_EQ(route.englishTape.size(), 3u) << l.layout;
        EXPECT_EQ(route.englishTape[0].Text, QStringLiteral("The next stop is Town Hall.")) << l.layout;
        EXPECT_EQ(route.englishTape[1].Text, QString()) << l.layout;
        // The tape drops the accent, Kōen becoming Koen, while englishNames above keeps it. The
        // last stop has its own wording here too.
        EXPECT_EQ(route.englishTape[2].Text, QStringLiteral("The next stop is Minato Koen, the last stop.")) << l.layout;
    }
}

// Language tags as feeds write them: BCP 47 ignores case, and "_" stands
// for "-" in hand-made files. Both layouts of translations.txt.
TEST(RouteImport, ReadingLanguageTagsIgnoreCaseAndUnderscore)
{
    // The tag with blanks around it must be accepted as well. The last three tags check the other
    // side: plain Japanese, Japanese in Latin letters and English are not readings.
    const struct {
        const char *tag;
        bool reading;
    } tags[] = {{"ja-Hrkt", true}, {"ja-HrKt", true}, {"ja_Hrkt", true}, {"JA-HRKT", true}, {" ja-hrkt ", true},
                {"ja", false}, {"ja-Latn", false}, {"en", false}};
    for (const auto &t : tags) {
        for (bool gtfsLayout : {false, true}) {
            QTemporaryDir dir;
            const QString feed = gtfs_test::copySmallFeed(dir);
            const QString tag = QString::fromUtf8(t.tag);
            // One call of arg fills both places of %1, so the two rows of a file carry the same
            // tag. In the GTFS layout one row names the stop by its id and the other by its name;
            // in the GTFS-JP layout both go by name.
            gtfs_test::writeText(feed, QStringLiteral("translations.txt"),
                                 gtfsLayout ? QStringLiteral("table_name,field_name,language,translation,record_id,field_value\n"
                                                             "stops,stop_name,%1,しやくしょまえ,S_SHI,\n"
                                                             "stops,stop_name,%1,みなとこうえん,,みなと公園\n")
                                                  .arg(tag)
                                            : QStringLiteral("trans_id,lang,translation\n"
                                                             "市役所前,%1,しやくしょまえ\n"
                                                             "みなと公園,%1,みなとこうえん\n")
                                                  .arg(tag));
            const ImportedRoute route = importReading(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
            const std::string where = std::string(t.tag) + (gtfsLayout ? " (GTFS layout)" : " (GTFS-JP layout)");
            // A tag that is not a reading changes nothing else: the import succeeds and the name
            // is spoken as written.
            EXPECT_EQ(route.tape[0].Text, t.reading ? QStringLiteral("次は、しやくしょまえです。") : QStringLiteral("次は、市役所前です。"))
                << where;
            EXPECT_EQ(route.tape[2].Text, t.reading ? QStringLiteral("次は、終点、みなとこうえんです。")
                                                    : QStringLiteral("次は、終点、みなと公園です。"))
                << where;
            // 𠮷田町 has no reading in any case.
            EXPECT_EQ(route.unreadNames, t.reading ? 1 : 3) << where;
            EXPECT_THAT(route.notes.join(u'\n').toStdString(),
                        HasSubstr(t.reading ? "3 か所のうち 1 か所の名前に読み" : "3 か所のうち 3 か所の名前に読み"))
                << where;
        }
    }
}

TEST(RouteImport, EveryNameReadMeansNoNoteAboutReadings)
{
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    // 中央駅 gets no reading here, and the count must still be 0, since the tape does not announce
    // the first stop. 𠮷田町 has one, so the character without a CP932 code no longer matters for its
    // record.
    gtfs_test::writeText(feed, QStringLiteral("translations.txt"),
                         QStringLiteral("trans_id,lang,translation\n市役所前,ja-Hrkt,しやくしょまえ\n"
                                        "𠮷田町,ja-Hrkt,よしだちょう\nみなと公園,ja-Hrkt,みなとこうえん\n"));
    const ImportedRoute route = importReading(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    EXPECT_EQ(route.unreadNames, 0);
    EXPECT_THAT(route.notes.join(u'\n').toStdString(), testing::Not(HasSubstr("読み（ja-Hrkt）")));
}

// The CR stays inside the field when the table is read, as a line break. On the tape a line break
// becomes a space, and the second half of the reading must not be lost.
TEST(RouteImport, AReadingCutByABareCarriageReturnIsSpokenWholeWithASpace)
{
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    QFile file(feed + QStringLiteral("/translations.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("trans_id,lang,translation\r\n市役所前,ja-Hrkt,しやくしょ\rまえ\r\n");
    file.close();
    const ImportedRoute route = importReading(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    EXPECT_EQ(route.tape[0].Text, QStringLiteral("次は、しやくしょ まえです。"));
    EXPECT_THAT(route.notes.join(u'\n').toStdString(), HasSubstr("translations.txt 2 行目：レコードの途中に CR だけの改行"));
}

// Two trips outweigh the one that comes first in the file. The check also fixes which of the two
// stands for the pattern, so that importing the same feed again gives the same route.
TEST(RouteImport, WithoutATripTakesTheCommonestStopPattern)
{
    // T_Z1_SHORT comes first in trips.txt, but T_Z1_1 and T_Z1_2 share a pattern.
    EXPECT_EQ(importFrom(gtfs_test::smallFeedDir(), QStringLiteral("Z1")).tripId, QStringLiteral("T_Z1_1"));
}

TEST(RouteImport, RouteOnlyRuleIsAFlatFareForEveryPair)
{
    // 病院前 has no zone; a flat fare does not need one.
    const ImportedRoute route = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("F1"));
    ASSERT_EQ(route.rows.size(), 3u);
    // Being flat does not fill the whole row: the ticket issued at the stop itself and later ones
    // stay 0, as with zone fares.
    EXPECT_EQ(fares(route.rows[1], 3), (std::vector<int>{180, 0, 0}));
    EXPECT_EQ(fares(route.rows[2], 3), (std::vector<int>{180, 180, 0}));
    EXPECT_EQ(route.missingFares, 0);
}

TEST(RouteImport, RouteMadeOneZoneByItsRulesIsAFlatFare)
{
    // The route's only rule goes from zone ZQ to ZQ, while its poles carry
    // the zones of other routes (or none).
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    QString rules = gtfs_test::readText(feed, QStringLiteral("fare_rules.txt"));
    // The edit depends on the exact row in the fixture. If that row were written differently,
    // replace would change nothing, and the check of the note about ZQ below would fail.
    rules.replace(QStringLiteral("flat180,F1,,,"), QStringLiteral("flat180,F1,ZQ,ZQ,"));
    gtfs_test::writeText(feed, QStringLiteral("fare_rules.txt"), rules);
    const ImportedRoute route = importFrom(feed, QStringLiteral("F1"));
    // Comparing ZQ with the zones of the poles would match no pair at all. The fares come out
    // because a route whose rules name a single zone is charged as a whole.
    EXPECT_EQ(fares(route.rows[2], 3), (std::vector<int>{180, 180, 0}));
    EXPECT_THAT(route.notes.join(u'\n').toStdString(), HasSubstr("この系統の規則はゾーン ZQ だけ"));
}

// GTFS without fare rules: the feed's only fare is charged everywhere.
TEST(RouteImport, OneFareAndNoRulesIsAFlatFare)
{
    // A file with a header and no rows must mean the same as no file.
    for (bool emptyRules : {false, true}) {
        QTemporaryDir dir;
        const QString feed = gtfs_test::copySmallFeed(dir);
        gtfs_test::writeText(feed, QStringLiteral("fare_attributes.txt"), QStringLiteral("fare_id,price,currency_type\nflat,230,JPY\n"));
        if (emptyRules)
            gtfs_test::writeText(feed, QStringLiteral("fare_rules.txt"), QStringLiteral("fare_id,route_id\n"));
        else
            QFile::remove(feed + QStringLiteral("/fare_rules.txt"));
        // T_Z1_NOZONE stops at 病院前, which has no zone: a flat fare needs none.
        for (const QString trip : {"T_Z1_1", "T_Z1_NOZONE"}) {
            // The import is strict, so a single pair left without a fare would throw and end the
            // test here.
            const ImportedRoute route = importFrom(feed, QStringLiteral("Z1"), trip, true);
            const size_t n = route.rows.size();
            ASSERT_GE(n, 2u);
            // Goes over each pair of an earlier and a later stop; four stops give six. The first
            // row has no earlier stop and is skipped. The check of n before it makes sure that the
            // loop has something to compare.
            for (size_t r = 1; r < n; ++r)
                for (size_t i = 0; i < r; ++i)
                    EXPECT_EQ(route.rows[r].Columns[i], 230) << trip.toStdString() << " row " << r + 1;
            EXPECT_EQ(route.missingFares, 0);
            // A fare that no rule asked for is an assumption of the import, so a note has to tell
            // the user which price was put in.
            EXPECT_THAT(route.notes.join(u'\n').toStdString(), HasSubstr("均一運賃としてすべての区間に 230 円を入れました"));
        }
    }
}

TEST(RouteImport, PairsWithoutAFareAreReportedOrRefused)
{
    // Without strict the import goes through, and the gap appears as a 0 in the row and in the
    // notes, where each stop is given with its row and zone.
    const ImportedRoute route = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    const std::string notes = route.notes.join(u'\n').toStdString();
    EXPECT_THAT(notes, HasSubstr("停留所の組 1 組に運賃がありません（その運賃の欄は 0 です）"));
    EXPECT_THAT(notes, HasSubstr("中央駅（1 行目、ゾーン ZA） から みなと公園（4 行目、ゾーン ZD）"));
    // The same request with strict set is refused, and the message names the trip and the option
    // that made the gap an error.
    const QString strict = failureOf(gtfs_test::smallFeedDir(), {QStringLiteral("Z1"), QStringLiteral("T_Z1_1"), true});
    EXPECT_THAT(strict.toStdString(), HasSubstr("fare_rules.txt：便「T_Z1_1」の停留所の組 1 組に運賃がありません（--strict）"));
    EXPECT_THAT(strict.toStdString(), HasSubstr("--strict"));
}

// 中央駅 -> みなと公園 has no fare; it matters only when someone can board at
// 中央駅 and get off at みなと公園.
TEST(RouteImport, PairsNobodyCanRideNeedNoFare)
{
    // Each text fills two CSV fields at once, the types for boarding and for getting off: in "1,0"
    // nobody boards, and "," leaves both empty. Type 1 means no service, while 2 and 3 are rides
    // arranged by phone or with the driver, so they still need a fare.
    const struct {
        const char *name;
        const char *chuo;    // pickup_type,drop_off_type at 中央駅
        const char *minato;  // the same at みなと公園
        const char *shi;     // the same at 市役所前
        int missing;
    } cases[] = {
        {"no boarding at the first stop", "1,0", "0,0", "0,0", 0},
        {"no alighting at the last stop", "0,0", "0,1", "0,0", 0},
        {"empty types are regular", ",", ",", ",", 1},
        {"phone and driver arrangements are rides", "2,3", "3,2", "0,0", 1},
        {"another stop without boarding", "0,0", "0,0", "1,1", 1},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString feed = gtfs_test::copySmallFeed(dir);
        // The places are numbered by argument, not by row: %3 is 市役所前, which comes second on the
        // trip, and %2 is みなと公園 at its end.
        gtfs_test::writeText(feed, QStringLiteral("stop_times.txt"),
                             QStringLiteral("trip_id,stop_id,stop_sequence,pickup_type,drop_off_type\n"
                                            "T_Z1_1,S_CHUO_1,10,%1\nT_Z1_1,S_SHI,20,%3\n"
                                            "T_Z1_1,S_YOSHI,30,0,0\nT_Z1_1,S_MINATO,40,%2\n")
                                 .arg(QString::fromUtf8(c.chuo), QString::fromUtf8(c.minato), QString::fromUtf8(c.shi)));
        const ImportedRoute route = importFrom(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
        EXPECT_EQ(route.missingFares, c.missing) << c.name;
        // The note and the count must agree: a note where the count is 0 would send the user after
        // a pair that nobody can ride.
        EXPECT_EQ(route.notes.join(u'\n').contains(QStringLiteral("に運賃がありません")), c.missing > 0) << c.name;
        const QString strict = failureOf(feed, {QStringLiteral("Z1"), QStringLiteral("T_Z1_1"), true});
        // Strict refuses in exactly the cases with a missing fare. In the last case 市役所前 is closed
        // both ways, which does not help the pair from 中央駅 to みなと公園, so the import is still
        // refused.
        EXPECT_EQ(strict == QStringLiteral("(no failure)"), c.missing == 0) << c.name << ": " << strict.toStdString();
        // The rideable fares are there either way.
        EXPECT_EQ(fares(route.rows[1], 1), (std::vector<int>{150})) << c.name;
    }
}

// The committed feed written as published feeds are (its README says what
// each file shows).
TEST(RouteImport, FeedAsPublishedImportsWithItsReadingsAndRideablePairs)
{
    const QString feed = gtfs_test::fixtureFeedDir(QStringLiteral("as-published"));
    // Strict is on although the row of 市場 holds two zeros. The import passes because pairs that
    // nobody can ride are left out of the count, which is 0 below.
    const ImportedRoute route = importReading(feed, QStringLiteral("K1"), {}, true);
    ASSERT_EQ(route.rows.size(), 4u);
    EXPECT_EQ(fares(route.rows[1], 1), (std::vector<int>{150}));
    EXPECT_EQ(fares(route.rows[2], 2), (std::vector<int>{0, 0}));  // nobody gets off at 市場
    EXPECT_EQ(fares(route.rows[3], 3), (std::vector<int>{250, 200, 150}));
    EXPECT_EQ(route.missingFares, 0);
    ASSERT_EQ(route.tape.size(), 3u);
    EXPECT_EQ(route.tape[0].Text, QStringLiteral("次は、ほんまちです。"));
    EXPECT_EQ(route.tape[1].Text, QStringLiteral("次は、いち ばです。"));
    // 港 is the one name without a reading: it is spoken as written and makes unreadNames 1.
    EXPECT_EQ(route.tape[2].Text, QStringLiteral("次は、終点、港です。"));
    EXPECT_EQ(route.unreadNames, 1);
    const std::string notes = route.notes.join(u'\n').toStdString();
    EXPECT_THAT(notes, HasSubstr("translations.txt 4 行目：レコードの途中に CR だけの改行"));
    EXPECT_THAT(notes, HasSubstr("3 か所のうち 1 か所の名前に読み"));

    // A route without rules is refused even with strict off. The feed has rules for other routes,
    // so the case of one flat fare for the whole feed does not apply.
    EXPECT_THAT(failureOf(feed, {QStringLiteral("N1"), {}, false}).toStdString(),
                HasSubstr("fare_rules.txt：系統「N1」の運賃規則がありません"));
}

TEST(RouteImport, FeedWithOneFareAndNoRulesChargesItEverywhere)
{
    // The same case as above, from a committed feed and with the trip left to the import. The note
    // also gives the fare_id, so the user can find the price in the feed.
    const ImportedRoute route = importFrom(gtfs_test::fixtureFeedDir(QStringLiteral("single-fare")), QStringLiteral("R1"), {}, true);
    ASSERT_EQ(route.rows.size(), 3u);
    EXPECT_EQ(fares(route.rows[1], 2), (std::vector<int>{210, 0}));
    EXPECT_EQ(fares(route.rows[2], 2), (std::vector<int>{210, 210}));
    EXPECT_THAT(route.notes.join(u'\n').toStdString(), HasSubstr("fare_id「flat」210 円"));
}

TEST(RouteImport, MoreThanSeventyStopsShareNumbersBySameOnwardFares)
{
    QTemporaryDir dir;
    // 80 stops in zones of two make 40 zones. Stops of one zone cost the same to every later stop,
    // so they can share a ticket number, and 40 numbers fit where 80 would not.
    const ImportedRoute route = importFrom(gtfs_test::writeLongFeed(dir, 80, 2), QStringLiteral("L"));
    ASSERT_EQ(route.rows.size(), 80u);
    // Stops 1-2 issue ticket 1, 3-4 ticket 2, ... 79-80 ticket 40.
    for (int r = 0; r < 80; ++r)
        EXPECT_EQ(route.rows[r].SeiriNo, r / 2 + 1) << "row " << r + 1;
    // At stop 80 (zone 39) ticket i was issued in zone i - 1.
    const fare::FareRow &last = route.rows[79];
    // Ticket 1 comes from zone 0, so it pays for 39 zones: 490 yen. Ticket 39 comes from zone 38,
    // one zone away, and pays 110.
    EXPECT_EQ(last.Columns[0], 100 + 10 * 39);
    EXPECT_EQ(last.Columns[38], 110);
    EXPECT_EQ(last.Columns[39], 100);  // issued at stop 79, same zone
    // Ticket 41 is not issued anywhere on this trip, so its column stays empty.
    EXPECT_EQ(last.Columns[40], 0);
    // At stop 3 only ticket 1 was issued before it.
    EXPECT_EQ(fares(route.rows[2], 3), (std::vector<int>{110, 0, 0}));
    EXPECT_EQ(route.missingFares, 0);
}

TEST(RouteImport, TooManyTicketNumbersIsRefused)
{
    // Every stop its own zone: only the last stop, which has no later stop
    // to charge differently, shares a number.
    QTemporaryDir dir;
    // Stops 1 to 74 need a number each and stop 75 shares one, which makes 74, more than the 70
    // there are. Strict is off: the limit holds in either mode, and the message gives both counts.
    const QString message = failureOf(gtfs_test::writeLongFeed(dir, 75, 1), {QStringLiteral("L"), {}, false});
    EXPECT_THAT(message.toStdString(), HasSubstr("停留所 75 か所には、同じ運賃の停留所で整理券番号を共有しても 74 番まで要ります"));
}

TEST(RouteImport, ReadsAZipAsOperatorsPublishIt)
{
    QTemporaryDir dir;
    // Archives come with the files at the top or inside one folder, and both must be found. The
    // two turns use the same path, and makeZip empties the archive first, so the second turn
    // cannot pass on files left from the first.
    for (const QString &prefix : {QString(), QStringLiteral("feed-2024/")}) {
        const QString zip = dir.filePath(QStringLiteral("feed.zip"));
        gtfs_test::makeZip(gtfs_test::smallFeedDir(), zip, prefix);
        const ImportedRoute fromZip = importFrom(zip, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
        const ImportedRoute fromFolder = importFrom(gtfs_test::smallFeedDir(), QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
        ASSERT_EQ(fromZip.rows.size(), fromFolder.rows.size()) << prefix.toStdString();
        // The folder import is the measure here, so this test needs no change when the fares of
        // the fixture do.
        for (size_t r = 0; r < fromZip.rows.size(); ++r) {
            EXPECT_EQ(fromZip.rows[r].Chimei, fromFolder.rows[r].Chimei);
            EXPECT_EQ(fromZip.rows[r].Columns, fromFolder.rows[r].Columns);
        }
    }
}

// One way to break the small feed, with the request to make and the message to expect. A case
// changes one file, so the other files keep the values of the fixture.
struct BadFeedCase {
    const char *name;
    const char *file;     // replaced with text, or removed when text is null
    const char *text;
    ImportRequest request;
    const char *message;  // part of the message
};

// Holds no state. TEST_P and INSTANTIATE_TEST_SUITE_P find each other by this name.
class BadFeed : public testing::TestWithParam<BadFeedCase> {};

// Each case works on its own copy, so the committed fixture stays as it is and the cases can run
// in any order.
TEST_P(BadFeed, NamesFileLineAndValue)
{
    const BadFeedCase &c = GetParam();
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    // A null text removes the file, while an empty one would leave it there without a header. The
    // two lead to different messages.
    if (c.text)
        gtfs_test::writeText(feed, QString::fromUtf8(c.file), QString::fromUtf8(c.text));
    else
        QFile::remove(feed + u'/' + QString::fromUtf8(c.file));
    EXPECT_THAT(failureOf(feed, c.request).toStdString(), HasSubstr(c.message));
}

// A request that succeeds on the unbroken feed, so a failure comes from the changed file. Strict
// is off, as this trip has one pair without a fare and would otherwise be refused for that.
const ImportRequest kZ1{QStringLiteral("Z1"), QStringLiteral("T_Z1_1"), false};

INSTANTIATE_TEST_SUITE_P(
    Cases, BadFeed,
    testing::Values(
        BadFeedCase{"MissingFile", "fare_attributes.txt", nullptr, kZ1, "fare_attributes.txt：フィード"},
        BadFeedCase{"NoRulesAndSeveralFares", "fare_rules.txt", nullptr, kZ1,
                    "fare_rules.txt がなく、fare_attributes.txt の運賃が 5 件あります。"},
        BadFeedCase{"EmptyRulesAndSeveralFares", "fare_rules.txt", "fare_id,route_id,origin_id,destination_id\n", kZ1,
                    "fare_rules.txt に規則が一つもなく、fare_attributes.txt の運賃が 5 件あります。"},
        BadFeedCase{"RouteWithoutRules", "fare_rules.txt", "fare_id,route_id,origin_id,destination_id\nz150,F1,,\n", kZ1,
                    "fare_rules.txt：系統「Z1」の運賃規則がありません"},
        BadFeedCase{"MissingColumn", "stop_times.txt", "trip_id,stop_id\nT_Z1_1,S_SHI\n", kZ1,
                    "stop_times.txt 1 行目：列「stop_sequence」がありません"},
        BadFeedCase{"UnknownRoute", "routes.txt", "route_id\nF1\n", kZ1, "routes.txt：route_id が「Z1」の系統がありません"},
        BadFeedCase{"UnknownTrip", "agency.txt", "agency_id\nx\n", {QStringLiteral("Z1"), QStringLiteral("T_NONE"), false},
                    "trips.txt：trip_id が「T_NONE」の便がありません"},
        BadFeedCase{"TripOfAnotherRoute", "agency.txt", "agency_id\nx\n", {QStringLiteral("Z1"), QStringLiteral("T_F1_1"), false},
                    "trips.txt 6 行目：便「T_F1_1」は系統「Z1」ではなく「F1」の便です"},
        BadFeedCase{"RouteWithoutTrips", "agency.txt", "agency_id\nx\n", {QStringLiteral("E1"), {}, false},
                    "trips.txt：系統「E1」には便がありません"},
        BadFeedCase{"StopWithoutZone", "agency.txt", "agency_id\nx\n", {QStringLiteral("Z1"), QStringLiteral("T_Z1_NOZONE"), false},
                    "stops.txt 10 行目：停留所「S_HOSP」（病院前）に zone_id がありませんが、系統「Z1」の運賃はゾーンで決まります"},
        BadFeedCase{"FareTooBig", "fare_attributes.txt",
                    "fare_id,price\nz140,140\nz150,150\nz200,40000\nz999,999\nflat180,180\n", kZ1,
                    "fare_attributes.txt 4 行目：fare_id「z200」の price「40000」は運賃の欄に入りません"},
        BadFeedCase{"FareNotWhole", "fare_attributes.txt",
                    "fare_id,price\nz140,140\nz150,150.5\nz200,200\nz999,999\nflat180,180\n", kZ1,
                    "fare_attributes.txt 3 行目：fare_id「z150」の price「150.5」"},
        BadFeedCase{"FareWithoutPrice", "fare_attributes.txt", "fare_id,price\nz140,140\n", kZ1,
                    "fare_rules.txt 2 行目：fare_id「z150」が fare_attributes.txt にありません"},
        BadFeedCase{"UnknownStop", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,1\nT_Z1_1,S_GONE,2\n",
                    kZ1, "stop_times.txt 3 行目：stop_id「S_GONE」が stops.txt にありません"},
        BadFeedCase{"SequenceTwice", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,1\nT_Z1_1,S_SHI,1\n",
                    kZ1, "stop_times.txt 3 行目：便「T_Z1_1」の stop_sequence 1 が二度あります"},
        BadFeedCase{"SequenceNotANumber", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,first\n",
                    kZ1, "stop_times.txt 2 行目：stop_sequence「first」"},
        BadFeedCase{"SequenceNegative", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,-1\n",
                    kZ1, "stop_times.txt 2 行目：stop_sequence「-1」"},
        BadFeedCase{"SequenceBeyondInt", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,12345678901\n",
                    kZ1, "stop_times.txt 2 行目：stop_sequence「12345678901」"},
        BadFeedCase{"OneStop", "stop_times.txt", "trip_id,stop_id,stop_sequence\nT_Z1_1,S_CHUO_1,1\n", kZ1,
                    "便「T_Z1_1」の停留所は 1 か所です"},
        BadFeedCase{"UnclosedQuote", "stops.txt", "stop_id,stop_name\nS_SHI,\"市役所前\nS_CHUO_1,x\n", kZ1,
                    "stops.txt 3 行目"},
        BadFeedCase{"ShiftedRow", "stops.txt", "stop_id,stop_name,zone_id\nS_SHI,市役所,前,ZB\n", kZ1,
                    "stops.txt 2 行目：項目が 4 個ありますが、見出しは 3 列です"}),
    [](const testing::TestParamInfo<BadFeedCase> &param) { return std::string(param.param.name); });

// Where fare_attributes.txt gives a fare_id twice, its last row holds.
TEST(RouteImport, AFareGivenTwiceTakesItsLastPrice)
{
    QTemporaryDir dir;
    const QString feed = gtfs_test::copySmallFeed(dir);
    // z150 stands twice, at 150 and then at 160. flat180 is left out although fare_rules.txt names
    // it for F1: a rule of another route does not need its price when Z1 is imported.
    gtfs_test::writeText(feed, QStringLiteral("fare_attributes.txt"),
                         QStringLiteral("fare_id,price\nz140,140\nz150,150\nz200,200\nz150,160\n"));
    const ImportedRoute route = importFrom(feed, QStringLiteral("Z1"), QStringLiteral("T_Z1_1"));
    ASSERT_EQ(route.rows.size(), 4u);
    EXPECT_EQ(fares(route.rows[1], 1), (std::vector<int>{160}));
    // The later price reaches each pair that uses z150: 160 here from 𠮷田町 and above from 中央駅. The
    // pair without a rule stays 0.
    EXPECT_EQ(fares(route.rows[3], 3), (std::vector<int>{0, 200, 160}));
}

TEST(RouteImport, MissingFeedIsNamed)
{
    // A path that does not exist and a file that is no archive are told apart, so the user knows
    // whether to look at the path or at the file.
    EXPECT_THAT(failureOf(QStringLiteral("/nonexistent/feed.zip"), kZ1).toStdString(),
                HasSubstr("/nonexistent/feed.zip：フィードのフォルダーも .zip ファイルもありません"));
    QTemporaryDir dir;
    // The name ends in .zip but the content is plain text, so the name alone must not be enough.
    gtfs_test::writeText(dir.path(), QStringLiteral("feed.zip"), QStringLiteral("not an archive"));
    EXPECT_THAT(failureOf(dir.filePath(QStringLiteral("feed.zip")), kZ1).toStdString(), HasSubstr("読める .zip のフィードではありません（.zip の形式ではありません）"));
}

} // namespace
