// Loading a full route (301 records) into the fare table: decoding the bytes
// alone, and the whole load from a file as the reset does it.

#include "fare/route_file.h"
#include "fare/route_load.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

std::vector<fare::FareRow> fullRoute()
{
    std::vector<fare::FareRow> records(fare::kFareRows);
    for (int i = 0; i < fare::kFareRows; ++i) {
        records[static_cast<size_t>(i)].Chimei = QStringLiteral("県立みなと総合病院前%1").arg(i);
        records[static_cast<size_t>(i)].SeiriNo = static_cast<qint16>(i + 1);
        // Fares rise by 10 per column and are the same in each row: column 0 holds 190, column 3
        // holds 220.
        for (int c = 0; c < fare::kFareColumns; ++c)
            records[static_cast<size_t>(i)].Columns[static_cast<size_t>(c)] = static_cast<qint16>(190 + 10 * c);
    }
    return records;
}

void BM_DecodeFullRoute(benchmark::State &state)
{
    // Encoding happens once, ahead of the loop, so that only decoding is timed.
    const QByteArray bytes = fare::encodeRouteFile(fullRoute());
    for (auto _ : state) {
        fare::RouteFileError error;
        auto contents = fare::decodeRouteFile(bytes, &error);
        benchmark::DoNotOptimize(contents);
    }
    // Total bytes over all iterations, from which the library derives the bytes per second.
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeFullRoute)->Unit(benchmark::kMicrosecond);

void BM_LoadRouteFileFullRoute(benchmark::State &state)
{
    QTemporaryDir dir;
    QString error;
    // dir must outlive the loop, because its destructor deletes the folder that each pass loads
    // from. A failed write ends the benchmark here, before anything is timed.
    if (!fare::writeRouteFile(dir.filePath(QStringLiteral("1.hy3")), fullRoute(), &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Both live across iterations, so each pass after the first loads into the same objects that
    // the one before used.
    fare::FareTable table;
    fare::RouteState route;
    for (auto _ : state) {
        const fare::RouteLoadResult result = fare::LoadRouteFile(table, route, dir.path(), QStringLiteral("1"), 1);
        if (!result.loaded()) {
            state.SkipWithError("load failed");
            return;
        }
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(BM_LoadRouteFileFullRoute)->Unit(benchmark::kMicrosecond);

} // namespace
