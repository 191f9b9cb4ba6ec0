// The import on the two published feeds in ../shared/gtfs; skipped when
// that folder is absent.
#include "feed_fixture.h"

#include "gtfs/feed.h"
#include "gtfs/route_import.h"
#include "gtfs/route_output.h"

#include "fare/route_load.h"

#include <QProcess>

#include <gmock/gmock.h>

namespace {

using gtfs::FeedSource;
using gtfs::ImportedRoute;
using gtfs::ImportRequest;

// Declares the variable in the test's own scope, so it cannot be wrapped in a block. It must stand
// directly in a test body, because GTEST_SKIP returns from the function it is in. The name has to
// be a string literal, as it is joined to the texts around it.
#define REQUIRE_FEED(dir, name)                                                     \
    const QString dir = gtfs_test::sharedFeedDir(QStringLiteral(name));            \
    if (dir.isEmpty())                                                              \
        GTEST_SKIP() << "shared feed " name " is absent (../shared/gtfs/" name ")";

// Returns the first row with this name. An ASSERT cannot be used in a function that returns a
// value, so a missing stop is recorded as a failure and row 0 is returned; the caller goes on and
// needs at least one row.
size_t rowOf(const ImportedRoute &route, const QString &name)
{
    for (size_t r = 0; r < route.rows.size(); ++r)
        if (route.rows[r].Chimei == name)
            return r;
    ADD_FAILURE() << "no stop " << name.toStdString();
    return 0;
}

TEST(RealFeeds, DonanbusZoneFaresFromKodai)
{
    REQUIRE_FEED(feed, "donanbus");
    const ImportedRoute route = gtfs::importRoute(FeedSource::open(feed), ImportRequest{QStringLiteral("100310"), {}, true});
    const fare::FareRow &kodai = route.rows[rowOf(route, QStringLiteral("工大"))];
    // Ticket numbers count from 1 and Columns from 0: the fare for boarding with ticket 3 is in
    // Columns[2] of the row where the passenger gets off. The check below keeps the index from
    // becoming -1.
    const int ticket = kodai.SeiriNo;
    ASSERT_GE(ticket, 1);
    // Boarding at 工大 (zone 0391_A), as the operator's fare table says.
    EXPECT_EQ(route.rows[rowOf(route, QStringLiteral("高砂5丁目"))].Columns[ticket - 1], 210);
    EXPECT_EQ(route.rows[rowOf(route, QStringLiteral("鷲別駅前"))].Columns[ticket - 1], 250);
    EXPECT_EQ(route.missingFares, 0);
}

TEST(RealFeeds, DonanbusLongestTripSharesTicketNumbers)
{
    REQUIRE_FEED(feed, "donanbus");
    const ImportedRoute route =
        gtfs::importRoute(FeedSource::open(feed), ImportRequest{QStringLiteral("130200"), QStringLiteral("130200_weekday_1"), false});
    // With a ticket number of its own for each stop the last row would have 77, so a last number
    // of 70 or less shows that stops share them.
    ASSERT_EQ(route.rows.size(), 77u);
    EXPECT_LE(route.rows.back().SeiriNo, 70);
    EXPECT_EQ(route.rows.front().SeiriNo, 1);
}

TEST(RealFeeds, RinkobusKawa56IsAFlatFare)
{
    REQUIRE_FEED(feed, "rinkobus-sample");
    const ImportedRoute route = gtfs::importRoute(FeedSource::open(feed), ImportRequest{QStringLiteral("25000-1"), {}, true});
    ASSERT_GE(route.rows.size(), 3u);
    EXPECT_EQ(route.rows.front().Chimei, QStringLiteral("川崎駅西口"));  // the station of pole 57
    EXPECT_EQ(route.tape.front().Text.contains(QStringLiteral("次は、")), true);
    // Each stop is checked against the stops before it, the only ones where its passengers can
    // have boarded. Row index 3 checks Columns 0, 1 and 2; row 0 has no earlier stop and is left
    // out.
    for (size_t r = 1; r < route.rows.size(); ++r)
        for (size_t i = 0; i < r; ++i)
            EXPECT_EQ(route.rows[r].Columns[i], 210) << "row " << r + 1 << " ticket " << i + 1;
}

// Every route of both feeds, as the board and the route tool read it.
TEST(RealFeeds, EveryImportedRouteIsAcceptedByTheRouteToolAndTheBoard)
{
    REQUIRE_FEED(donanbus, "donanbus");
    REQUIRE_FEED(rinkobus, "rinkobus-sample");
    const QString tool = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin/mirune-route");
    QTemporaryDir out;
    // Runs on across both feeds, so each route gets its own file name in the shared output folder.
    int number = 0;
    for (const QString &feed : {donanbus, rinkobus}) {
        const FeedSource source = FeedSource::open(feed);
        for (const gtfs::Route &feedRoute : gtfs::loadRoutes(source)) {
            const QString &routeId = feedRoute.id;
            SCOPED_TRACE(routeId.toStdString());
            const ImportedRoute route = gtfs::importRoute(source, ImportRequest{routeId, {}, false});
            gtfs::writeRouteOutput(out.path(), ++number, route);
            QProcess check;
            check.start(tool, {QStringLiteral("check"), out.filePath(QString::number(number) + QStringLiteral(".hy3"))});
            // Also fails when the tool cannot be started, for instance because it has not been
            // built.
            ASSERT_TRUE(check.waitForFinished(30000));
            EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
            // New for each route, so that nothing loaded for the previous one can make this check
            // pass.
            fare::FareTable table;
            fare::RouteState state;
            const fare::RouteLoadResult loaded = fare::LoadRouteFile(table, state, out.path(), QString::number(number), 1);
            EXPECT_TRUE(loaded.loaded()) << loaded.message.toStdString();
            EXPECT_EQ(state.RowCount, qint16(route.rows.size()));
        }
    }
    // Keeps the test from passing when the feeds yield few routes or none and the loops check next
    // to nothing.
    EXPECT_GE(number, 76);
}

} // namespace
