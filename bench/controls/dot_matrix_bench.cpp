// Cost of writing a stop name and of keeping a long one scrolling.
#include "../qt_benchmark_main.h"
#include "controls/chimei_ctl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <ctime>

namespace {

const QString kTwentyCharacters = QStringLiteral("東京駅八重洲口前高速バスターミナル北口");

void BM_SetChimeiTwentyCharacters(benchmark::State &state)
{
    controls::ChimeiCtl_DX ctl;
    ctl.setTsugiwaMode(state.range(0) ? 1 : 0);
    for (auto _ : state) {
        ctl.SetChimei(kTwentyCharacters);
        benchmark::DoNotOptimize(ctl.stripWidth());
    }
}
BENCHMARK(BM_SetChimeiTwentyCharacters)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Showing a name on a shown line: SetChimei and the first paint of what the
// line shows, for the longest name a route file holds (32,767 characters,
// each a different one of forty kanji in turn) against a short one. The
// scroll is moved half way along so the paint has cells to draw.
void BM_ShowNameOfLength(benchmark::State &state)
{
    const QString kanji = QStringLiteral("東西南北上下左右前後中央本町新田川原山口市役所駅通公園病院学校神社寺橋港台坂森林野沢");
    QString name;
    for (int i = 0; i < state.range(0); ++i)
        name.append(kanji.at(i % kanji.size()));
    controls::ChimeiCtl_DX ctl;
    controls::ScrollTime now{0};
    ctl.setScrollClock([&now] { return now; });
    ctl.setSpeed(2000);
    for (auto _ : state) {
        now = controls::ScrollTime(0);
        ctl.SetChimei(name);
        now = controls::ScrollTime(state.range(0) / 2);
        ctl.advanceScroll();
        benchmark::DoNotOptimize(ctl.grab());
    }
    state.counters["strip_px"] = ctl.stripWidth();
}
BENCHMARK(BM_ShowNameOfLength)->Arg(20)->Arg(32767)->Unit(benchmark::kMicrosecond);

// A stop shown in both languages: the Japanese name, then the turn to the
// English one and its first frame, against BM_ShowNameOfLength/20 (a name
// change today).
void BM_SwitchToEnglish(benchmark::State &state)
{
    controls::ChimeiCtl_DX ctl;
    controls::ScrollTime now{0};
    ctl.setScrollClock([&now] { return now; });
    ctl.setTsugiwaMode(1);
    for (auto _ : state) {
        now = controls::ScrollTime(0);
        ctl.SetChimei(QStringLiteral("港病院前"));
        ctl.setEnglishName(QStringLiteral("Next: "), QStringLiteral("Prefectural Minato General Hospital"),
                           controls::ScrollTime(1));
        now = controls::ScrollTime(1);
        ctl.advanceScroll();
        benchmark::DoNotOptimize(ctl.grab());
    }
    state.counters["strip_px"] = ctl.stripWidth();
}
BENCHMARK(BM_SwitchToEnglish)->Unit(benchmark::kMicrosecond);

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        paints += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

// Runs the event loop for a few seconds while a name scrolls on a shown
// line and reports the processor time used as a share of one core.
void BM_ScrollCpuShare(benchmark::State &state)
{
    controls::ChimeiCtl_DX ctl;
    ctl.setSpeed(qint16(state.range(0)));
    PaintCounter counter;
    ctl.installEventFilter(&counter);
    ctl.show();
    for (auto _ : state) {
        counter.paints = 0;
        ctl.SetChimei(kTwentyCharacters);
        const double cpuStart = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        QEventLoop loop;
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["cpu_share_pct"] = 100.0 * (processCpuSeconds() - cpuStart) / (double(wall.elapsed()) / 1000.0);
        state.counters["frames_per_s"] = counter.paints / (double(wall.elapsed()) / 1000.0);
        state.SetIterationTime(double(wall.elapsed()) / 1000.0);
    }
}
BENCHMARK(BM_ScrollCpuShare)->Arg(5)->Arg(200)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
