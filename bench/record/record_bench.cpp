// Recording speed: frames encoded per second at 1x and 2x (the encoder runs
// on one thread), and a whole drive over demo route 1 by mirune-record
// against the length of the video it writes. Run from build/bin:
//   taskset -c 0 ./record_bench
#include "../qt_benchmark_main.h"
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "record/video_encoder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace {

constexpr int kFps = 30;
constexpr int kFrames = 300; // ten seconds

// Ten seconds of the board with a long name scrolling, drawn at scale.
std::vector<QImage> scrollingBoard(int scale)
{
    board::FareBoard board;
    board.ZeroFarePanels();
    board.show();
    controls::ChimeiCtl_DX *line = board.stopNameLine();
    qint64 now = 0;
    line->setScrollClock([&now] { return controls::ScrollTime(now); });
    line->setSpeed(5);
    line->SetChimei(QStringLiteral("市役所前・中央図書館・県立美術館入口"));
    std::vector<QImage> frames;
    for (int n = 0; n < kFrames; ++n) {
        now = n * 1000 / kFps;
        line->advanceScroll();
        QImage image(board.size() * scale, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.scale(scale, scale);
        board.render(&painter);
        frames.push_back(image);
    }
    return frames;
}

void BM_EncodeBoardFrames(benchmark::State &state)
{
    const int scale = int(state.range(0));
    const std::vector<QImage> frames = scrollingBoard(scale);
    const std::vector<float> silence(48000 / kFps * 2, 0.0f);
    QTemporaryDir dir;
    for (auto _ : state) {
        record::VideoEncoder encoder;
        if (!encoder.open(dir.filePath(QStringLiteral("bench.mp4")), frames[0].width(), frames[0].height(), kFps)) {
            state.SkipWithError(qPrintable(encoder.errorString()));
            return;
        }
        for (const QImage &frame : frames) {
            encoder.addFrame(frame);
            encoder.addAudio(silence.data(), silence.size() / 2);
        }
        encoder.close();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.counters["x_realtime"] = benchmark::Counter(double(state.iterations()) * kFrames / kFps,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EncodeBoardFrames)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// mirune-record --drive 1 over the 30-stop demo route with the demo settings
// (its sounds): wall time against the video's length.
void BM_DriveDemoRoute(benchmark::State &state)
{
    const QString bin = QCoreApplication::applicationDirPath();
    QTemporaryDir dir;
    double videoSeconds = 0;
    for (auto _ : state) {
        QProcess tool;
        tool.setWorkingDirectory(bin + QStringLiteral("/demo"));
        tool.start(bin + QStringLiteral("/mirune-record"),
                   {QStringLiteral("--drive"), QStringLiteral("1"), QStringLiteral("-o"),
                    dir.filePath(QStringLiteral("drive.mp4")), QStringLiteral("--settings"),
                    bin + QStringLiteral("/../demo_settings/mirune.in4")});
        if (!tool.waitForFinished(600000) || tool.exitCode() != 0) {
            state.SkipWithError(qPrintable(QString::fromLocal8Bit(tool.readAllStandardError())));
            return;
        }
        // "…を書きました（123.4 秒、3702 コマ）"
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("（([0-9.]+) 秒"))
                                              .match(QString::fromLocal8Bit(tool.readAllStandardOutput()));
        videoSeconds = m.captured(1).toDouble();
    }
    state.counters["video_s"] = videoSeconds;
    state.counters["x_realtime"] = benchmark::Counter(videoSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DriveDemoRoute)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
