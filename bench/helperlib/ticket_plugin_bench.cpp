// Cost of one ticket preview: reading and checking the plug-in file, then
// drawing (texts and a barcode), as Vel4_DrawSeiriken does at every display
// update. Run from build/bin, where the shipped plug-ins sit in plugins/.
#include "../qt_benchmark_main.h"
#include "helperlib/ticket_plugin_bridge.h"
#include "helperlib/ticket_plugin_reader.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QString plugin(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/") + QString::fromLatin1(name);
}

void BM_ReadPlugin(benchmark::State &state)
{
    const QString path = plugin("seiriken_barcode.4SP");
    for (auto _ : state)
        benchmark::DoNotOptimize(helperlib::readTicketPlugin(path).plugin.has_value());
}
BENCHMARK(BM_ReadPlugin)->Unit(benchmark::kMicrosecond);

void BM_DrawSeiriken(benchmark::State &state)
{
    const QString path = plugin(state.range(0) ? "seiriken_barcode.4SP" : "seiriken_plain.4SP");
    QImage image(220, 116, QImage::Format_RGB32);
    for (auto _ : state) {
        const int drawn = helperlib::Vel4_DrawSeiriken(path, &image, QStringLiteral("中央通り三丁目"),
                                                       QStringLiteral("12-20-2026"), QStringLiteral("08:15:00"), 12, 3,
                                                       5, -1);
        if (!drawn)
            state.SkipWithError("the shipped plug-in is not next to the benchmark");
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DrawSeiriken)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
