// Start of mirune up to the first paint of its board, paired run by run with
// its floor: a bare Qt window of the board's size started the same way, the
// same first-paint captions drawn by plain Qt widgets, and mirune with the
// demo settings beside mirune with every settings text at its maximum. Each run is a fresh process with MIRUNE_EXIT_AFTER_SHOW=1, which
// ends it right after that paint; the pair's order alternates. The counters
// are medians of wall time, CPU time and peak resident memory, with the
// ratio ours / floor. Run it on a display, for example:
//   xvfb-run -a build/bin/board_startup_bench
// (without one the programs use the offscreen platform).
// MIRUNE_STARTUP_PROGRAM names another mirune to time (an older build, say).
#include "process_run.h"
#include "../settings/maximal_settings.h"
#include "settings/settings_file_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

QString binFolder() { return QCoreApplication::applicationDirPath(); }

QString mirune()
{
    const QString chosen = qEnvironmentVariable("MIRUNE_STARTUP_PROGRAM");
    return chosen.isEmpty() ? binFolder() + QStringLiteral("/mirune") : chosen;
}

QStringList environment()
{
    QStringList env{QStringLiteral("MIRUNE_EXIT_AFTER_SHOW=1")};
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        env << QStringLiteral("QT_QPA_PLATFORM=offscreen");
    return env;
}

struct Samples {
    std::vector<double> wall, cpu, rss;
    void add(const ProcessRun &run)
    {
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        rss.push_back(run.peakRssMiB);
    }
};

void report(benchmark::State &state, const Samples &ours, const Samples &floor)
{
    const auto put = [&state](const char *what, const std::vector<double> &a, const std::vector<double> &b) {
        const double m = median(a), f = median(b);
        state.counters[std::string(what)] = m;
        state.counters[std::string(what) + "_floor"] = f;
        state.counters[std::string(what) + "_ratio"] = f > 0 ? m / f : 0;
    };
    put("wall_ms", ours.wall, floor.wall);
    put("cpu_ms", ours.cpu, floor.cpu);
    put("rss_MiB", ours.rss, floor.rss);
}

// ours and floor are run alternately first; the iteration's time is ours.
void paired(benchmark::State &state, const QString &ours, const QString &floor)
{
    const QStringList env = environment();
    Samples oursRuns, floorRuns;
    int n = 0;
    for (auto _ : state) {
        std::array<std::pair<const QString *, Samples *>, 2> order{{{&ours, &oursRuns}, {&floor, &floorRuns}}};
        if (n++ % 2)
            std::swap(order[0], order[1]);
        for (auto &[program, samples] : order) {
            const std::optional<ProcessRun> run = runProcess(*program, {}, env);
            if (!run) {
                state.SkipWithError(qPrintable(QStringLiteral("%1 did not end by itself with 0").arg(*program)));
                return;
            }
            samples->add(*run);
        }
        state.SetIterationTime(oursRuns.wall.back() / 1000.0);
    }
    report(state, oursRuns, floorRuns);
}

void BM_StartToFirstPaint(benchmark::State &state)
{
    paired(state, mirune(), binFolder() + QStringLiteral("/board_bare_window"));
}
BENCHMARK(BM_StartToFirstPaint)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// The same start beside a floor that draws mirune's first-paint captions in
// the same fonts with plain Qt widgets: what is left is mirune's own work.
void BM_StartAgainstCaptionedFloor(benchmark::State &state)
{
    paired(state, mirune(), binFolder() + QStringLiteral("/board_captioned_windows"));
}
BENCHMARK(BM_StartAgainstCaptionedFloor)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(30);

// A copy of mirune in a folder of its own keeps its settings file there.
QString miruneWithSettings(const QTemporaryDir &dir, const QByteArray &settingsBytes)
{
    const QString exe = dir.filePath(QStringLiteral("mirune"));
    QFile::copy(mirune(), exe);
    QFile file(dir.filePath(QStringLiteral("mirune.in4")));
    if (!file.open(QIODevice::WriteOnly) || file.write(settingsBytes) != settingsBytes.size())
        return {};
    return exe;
}

void BM_StartWithMaximalTexts(benchmark::State &state)
{
    QFile demo(binFolder() + QStringLiteral("/../demo_settings/mirune.in4"));
    const std::optional<QByteArray> maximal = settings::encodeSettingsFile(maximalTextSettings(), nullptr);
    QTemporaryDir oursDir, floorDir;
    if (!demo.open(QIODevice::ReadOnly) || !maximal) {
        state.SkipWithError("no demo settings or maximal settings");
        return;
    }
    const QString ours = miruneWithSettings(oursDir, *maximal);
    const QString floor = miruneWithSettings(floorDir, demo.readAll());
    if (ours.isEmpty() || floor.isEmpty()) {
        state.SkipWithError("cannot set up the copies of mirune");
        return;
    }
    paired(state, ours, floor);
}
BENCHMARK(BM_StartWithMaximalTexts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
