// Importing one route from a whole feed, as `mirune-route import-gtfs` does,
// beside the floor: merely reading the same files with libcsv and counting
// their fields. The feeds are the shared donanbus feed (77 stops, 63,745 fare
// rules; skipped when absent) and a synthetic one written by the benchmark at
// scales 1, 2 and 4. After the run the ratio of each import to its floor is
// printed.
//
// MIRUNE_GTFS_BENCH_FEED=DIR writes the synthetic feeds into DIR/1, DIR/2
// and DIR/4, imports from there and keeps them, for measuring the tool's
// memory from outside and for reading the very same files with Python
// (python_csv_floor.py).

#include "synthetic_feed.h"

#include "gtfs/route_import.h"
#include "gtfs/route_listing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <csv.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

QString donanbusDir()
{
    // Run from <build>/bin or anywhere with MIRUNE_SHARED_GTFS set.
    const QString configured = qEnvironmentVariable("MIRUNE_SHARED_GTFS");
    const QString root = configured.isEmpty() ? QStringLiteral(MIRUNE_SOURCE_DIR "/../shared/gtfs") : configured;
    const QString dir = QDir::cleanPath(root + QStringLiteral("/donanbus"));
    return QFileInfo(dir + QStringLiteral("/fare_rules.txt")).isFile() ? dir : QString();
}

// The synthetic feed of one scale, written once per process.
const QString &syntheticFeed(int scale)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> dirs;
    static std::map<int, QString> folders;
    auto found = folders.find(scale);
    if (found != folders.end())
        return found->second;
    if (const QString keep = qEnvironmentVariable("MIRUNE_GTFS_BENCH_FEED"); !keep.isEmpty()) {
        const QString folder = QDir(keep).filePath(QString::number(scale));
        QDir().mkpath(folder);
        gtfs_bench::writeSyntheticFeed(folder, scale);
        return folders.emplace(scale, folder).first->second;
    }
    auto dir = std::make_unique<QTemporaryDir>();
    QString folder = dir->path();
    dirs.emplace(scale, std::move(dir));
    gtfs_bench::writeSyntheticFeed(folder, scale);
    return folders.emplace(scale, folder).first->second;
}

void countField(void *, size_t, void *fields)
{
    ++*static_cast<size_t *>(fields);
}

// The floor: every file of the feed read from disk and split into fields.
size_t readAllFields(const QString &folder)
{
    size_t fields = 0;
    for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        csv_parser parser;
        csv_init(&parser, 0);
        char buffer[1 << 16];
        qint64 got = 0;
        while ((got = file.read(buffer, sizeof buffer)) > 0)
            csv_parse(&parser, buffer, size_t(got), countField, nullptr, &fields);
        csv_fini(&parser, countField, nullptr, &fields);
        csv_free(&parser);
    }
    return fields;
}

void importFrom(benchmark::State &state, const QString &feed, const gtfs::ImportRequest &request)
{
    for (auto _ : state) {
        const gtfs::ImportedRoute route = gtfs::importRoute(gtfs::FeedSource::open(feed), request);
        benchmark::DoNotOptimize(route.rows.data());
    }
}

void BM_ImportLongestDonanbusTrip(benchmark::State &state)
{
    const QString feed = donanbusDir();
    if (feed.isEmpty()) {
        state.SkipWithError("the shared donanbus feed is absent");
        return;
    }
    importFrom(state, feed, {QStringLiteral("130200"), QStringLiteral("130200_weekday_1"), false});
}
BENCHMARK(BM_ImportLongestDonanbusTrip)->Unit(benchmark::kMillisecond);

void BM_ReadDonanbusFloor(benchmark::State &state)
{
    const QString feed = donanbusDir();
    if (feed.isEmpty()) {
        state.SkipWithError("the shared donanbus feed is absent");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllFields(feed));
}
BENCHMARK(BM_ReadDonanbusFloor)->Unit(benchmark::kMillisecond);

void BM_ImportSyntheticRoute(benchmark::State &state)
{
    importFrom(state, syntheticFeed(int(state.range(0))), {QStringLiteral("R0"), QString(), false});
}
BENCHMARK(BM_ImportSyntheticRoute)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ListSyntheticFeed(benchmark::State &state)
{
    const QString &feed = syntheticFeed(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gtfs::routeListing(gtfs::FeedSource::open(feed)));
}
BENCHMARK(BM_ListSyntheticFeed)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_ReadSyntheticFloor(benchmark::State &state)
{
    const QString &feed = syntheticFeed(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readAllFields(feed));
}
BENCHMARK(BM_ReadSyntheticFloor)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// Prints the runs as the console does and keeps their real times, so that
// each import can be set against the floor of the same feed.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        ratio("BM_ImportLongestDonanbusTrip", "BM_ReadDonanbusFloor");
        for (const char *scale : {"1", "2", "4"}) {
            ratio(std::string("BM_ImportSyntheticRoute/") + scale, std::string("BM_ReadSyntheticFloor/") + scale);
            ratio(std::string("BM_ListSyntheticFeed/") + scale, std::string("BM_ReadSyntheticFloor/") + scale);
        }
    }

private:
    void ratio(const std::string &ours, const std::string &floor)
    {
        const auto a = times_.find(ours);
        const auto b = times_.find(floor);
        if (a == times_.end() || b == times_.end() || b->second.first <= 0 || b->second.second <= 0)
            return;
        std::printf("%-32s / %-26s = %6.2f real, %6.2f CPU\n", ours.c_str(), floor.c_str(),
                    a->second.first / b->second.first, a->second.second / b->second.second);
    }

    std::map<std::string, std::pair<double, double>> times_;  // real and CPU time of the last run
};

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariable("MIRUNE_GTFS_BENCH_FEED").isEmpty()) {
        for (int scale : {1, 2, 4})
            syntheticFeed(scale);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
