// CPU while a long stop name scrolls on the board, paired round by round
// with its floor: a board-sized window whose line moves a pre-drawn strip
// by one pixel on a 16 ms timer. Each round runs the event loop for two
// seconds of each; the counters are the medians of the CPU used (all
// threads) as a share of one core, and their ratio ours / floor. The name
// moves 60 pixels a second (Speed 12), about a pixel a frame as the floor.
#include "../qt_benchmark_main.h"
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "board/panel_picture.h"
#include "controls/chimei_ctl.h"

#include <QEventLoop>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr std::chrono::milliseconds kRound(2000);

double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The share of one core the process used while the event loop ran a round.
double cpuPercentOfARound()
{
    QEventLoop loop;
    QTimer::singleShot(kRound, &loop, &QEventLoop::quit);
    const double start = processCpuMs();
    loop.exec();
    return 100.0 * (processCpuMs() - start) / double(kRound.count());
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

QString longName()
{
    return QStringLiteral("県立みなと総合病院前・市役所北口・中央図書館入口・運動公園東");
}

class StripLine : public QWidget {
public:
    explicit StripLine(QWidget *parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        strip_ = QImage(4 * 432, 56, QImage::Format_RGB32);
        QPainter p(&strip_);
        p.fillRect(strip_.rect(), QColor(0x40, 0x40, 0x40));
        for (int x = 0; x < strip_.width(); x += 9)
            p.fillRect(x, 8 + (x / 9) % 30, 6, 6, QColor(0xff, 0xc0, 0x80));
        connect(&timer_, &QTimer::timeout, this, [this] {
            left_ = left_ <= -strip_.width() ? width() : left_ - 1;
            update();
        });
        timer_.start(16);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x40, 0x40, 0x40));
        p.drawImage(left_, 0, strip_);
    }

private:
    QImage strip_;
    QTimer timer_;
    int left_ = 432;
};

class BareBoard : public QWidget {
public:
    BareBoard() : picture_(board::builtInPanelPicture())
    {
        setFixedSize(board::layout::boardSize());
        auto *line = new StripLine(this);
        line->setGeometry(twips::toPixels(board::layout::ChimeiTwips));
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, picture_); }

private:
    QImage picture_;
};

void BM_ScrollCpu(benchmark::State &state)
{
    board::FareBoard ours;
    ours.show();
    ours.stopNameLine()->setSpeed(12);
    ours.stopNameLine()->setScrollStartWait(0);
    ours.stopNameLine()->SetChimei(longName());
    BareBoard floor;
    floor.show();
    std::vector<double> oursCpu, floorCpu;
    for (auto _ : state) {
        floor.hide();
        ours.show();
        oursCpu.push_back(cpuPercentOfARound());
        ours.hide();
        floor.show();
        floorCpu.push_back(cpuPercentOfARound());
        state.SetIterationTime(double(kRound.count()) / 1000.0);
    }
    if (!ours.stopNameLine()->isScrolling()) {
        state.SkipWithError("the name did not scroll");
        return;
    }
    const double o = medianOf(oursCpu), f = medianOf(floorCpu);
    state.counters["cpu_percent"] = o;
    state.counters["cpu_percent_floor"] = f;
    state.counters["cpu_percent_ratio"] = f > 0 ? o / f : 0;
}
BENCHMARK(BM_ScrollCpu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
