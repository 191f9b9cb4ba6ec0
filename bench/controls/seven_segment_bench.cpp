// Redrawing digit panels: one panel, and the 70 fare panels of a board the
// way a fare display update sets them.
#include "../qt_benchmark_main.h"
#include "controls/seven_segment.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>

namespace {

std::unique_ptr<controls::M_Degit> farePanel()
{
    auto panel = std::make_unique<controls::M_Degit>();
    panel->setDegitStyle(1);
    return panel;
}

void BM_RedrawOnePanel(benchmark::State &state)
{
    auto panel = farePanel();
    int fare = 0;
    for (auto _ : state) {
        // The remainder keeps the value between 100 and 999, and counting up gives each pass a
        // different number from the last: fare 899 gives 999, and 900 wraps to 100.
        panel->setValue(qint16(100 + (fare++ % 900)));
        benchmark::DoNotOptimize(panel->image().constBits());
    }
}
BENCHMARK(BM_RedrawOnePanel);

void BM_RedrawSeventyPanels(benchmark::State &state)
{
    std::array<std::unique_ptr<controls::M_Degit>, 70> panels;
    for (auto &p : panels)
        p = farePanel();
    int step = 0;
    for (auto _ : state) {
        // Adding step moves each panel on by one fare per pass, so none is set to its value of the
        // pass before. At step 50 the last panel (i = 69) gets 1340, the highest; at step 51 it
        // wraps to 150.
        for (std::size_t i = 0; i < panels.size(); ++i)
            panels[i]->setValue(qint16(150 + 10 * ((i + step) % 120)));
        ++step;
        benchmark::DoNotOptimize(panels.back()->image().constBits());
    }
}
BENCHMARK(BM_RedrawSeventyPanels)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
