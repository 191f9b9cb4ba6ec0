// Start of mirune up to the first paint of its board, against a bare Qt
// window started the same way. Each iteration starts a fresh process with
// MIRUNE_EXIT_AFTER_SHOW=1, which ends it right after that paint, and counts
// wall time. Run it on a display, for example:
//   xvfb-run -a build/bin/board_startup_bench
// (without one the programs use the offscreen platform).
#include <QCoreApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

void startToFirstPaint(benchmark::State &state, const char *program)
{
    const QString exe = QCoreApplication::applicationDirPath() + u'/' + QLatin1String(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MIRUNE_EXIT_AFTER_SHOW"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("QT_QPA_PLATFORM")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(exe, {});
        if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 did not end by itself").arg(exe)));
            return;
        }
    }
}

BENCHMARK_CAPTURE(startToFirstPaint, bare_qt_window, "board_bare_window")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(startToFirstPaint, mirune, "mirune")
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
