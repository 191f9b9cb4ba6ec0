// Importing the longest trip of the shared donanbus feed (77 stops, 63,745
// fare rules) from the whole feed, as `mirune-route import-gtfs` does.
#include "gtfs/route_import.h"

#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

QString donanbusDir()
{
    // Run from <build>/bin or anywhere with MIRUNE_SHARED_GTFS set.
    const QString configured = qEnvironmentVariable("MIRUNE_SHARED_GTFS");
    const QString root = configured.isEmpty() ? QStringLiteral(MIRUNE_SOURCE_DIR "/../shared/gtfs") : configured;
    const QString dir = QDir::cleanPath(root + QStringLiteral("/donanbus"));
    return QFileInfo(dir + QStringLiteral("/fare_rules.txt")).isFile() ? dir : QString();
}

void BM_ImportLongestDonanbusTrip(benchmark::State &state)
{
    const QString feed = donanbusDir();
    if (feed.isEmpty()) {
        state.SkipWithError("the shared donanbus feed is absent");
        return;
    }
    const gtfs::ImportRequest request{QStringLiteral("130200"), QStringLiteral("130200_weekday_1"), false};
    for (auto _ : state) {
        const gtfs::ImportedRoute route = gtfs::importRoute(gtfs::FeedSource::open(feed), request);
        benchmark::DoNotOptimize(route.rows.data());
    }
}
BENCHMARK(BM_ImportLongestDonanbusTrip)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
