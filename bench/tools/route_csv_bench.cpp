// mirune-route's CSV form of a full route (301 records) in both directions.

#include "route_csv.h"

#include <benchmark/benchmark.h>

namespace {

// The records differ in name and number but share one set of fares: column c holds 190 + 10 * c,
// so column 0 holds 190 in every row. The names are mostly Japanese, which takes several bytes a
// character in UTF-8.
std::vector<fare::FareRow> fullRoute()
{
    std::vector<fare::FareRow> records(fare::kFareRows);
    for (int i = 0; i < fare::kFareRows; ++i) {
        records[static_cast<size_t>(i)].Chimei = QStringLiteral("ひばりが丘三丁目%1").arg(i);
        records[static_cast<size_t>(i)].SeiriNo = static_cast<qint16>(i + 1);
        for (int c = 0; c < fare::kFareColumns; ++c)
            records[static_cast<size_t>(i)].Columns[static_cast<size_t>(c)] = static_cast<qint16>(190 + 10 * c);
    }
    return records;
}

void BM_ToCsvFullRoute(benchmark::State &state)
{
    const std::vector<fare::FareRow> records = fullRoute();
    for (auto _ : state)
        benchmark::DoNotOptimize(routetool::routeRecordsToCsv(records));
}
BENCHMARK(BM_ToCsvFullRoute)->Unit(benchmark::kMillisecond);

void BM_FromCsvFullRoute(benchmark::State &state)
{
    // The CSV is made once, ahead of the timed loop, so only parsing is measured; its size also
    // feeds the throughput figure below.
    const QByteArray csv = routetool::routeRecordsToCsv(fullRoute());
    for (auto _ : state) {
        routetool::CsvError error;
        auto records = routetool::routeRecordsFromCsv(csv, routetool::CsvEncoding::Utf8, &error);
        // A refused parse ends the run as an error, so its time can't pass for that of a full
        // read.
        if (!records) {
            state.SkipWithError("parse failed");
            return;
        }
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(state.iterations() * csv.size());
}
BENCHMARK(BM_FromCsvFullRoute)->Unit(benchmark::kMillisecond);

} // namespace
