// One step of the board as the Right key makes it, to the repainted fares,
// paired step by step with its floor: a bare window of the board's size
// whose 70 panel-sized children each show another pre-drawn picture and are
// repainted. Both windows are shown; a step ends when the event loop has
// painted what changed. The counters are medians of wall and CPU time per
// step and their ratios ours / floor; cpu_us_key and cpu_us_paint split our
// step's CPU time at the display written by the key.
#include "../qt_benchmark_main.h"
#include "app/board_view_adapter.h"
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "fare/keypad.h"
#include "fare/route_file.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = 30;

double threadCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A route whose every stop charges other fares, with a name that scrolls.
struct SteppingBoard {
    SteppingBoard()
    {
        std::vector<fare::FareRow> rows;
        for (int r = 1; r <= kRows; ++r) {
            fare::FareRow row;
            row.Chimei = QStringLiteral("県立みなと総合病院前%1").arg(r);
            row.SeiriNo = qint16(r);
            for (int c = 1; c <= fare::kFareColumns; ++c)
                row.Columns[std::size_t(c - 1)] = qint16(150 + 10 * ((c + r) % 60));
            rows.push_back(row);
        }
        fare::writeRouteFile(dir.filePath(QStringLiteral("12.hy3")), rows, nullptr);
        model.setValue(QStringLiteral("FareDataFolder"), dir.path());
        panel.Form_Load();
        board.show();
        panel.show();
        for (int key : {fare::kKeyRoute, 1, 2, fare::kKeyStop, 1})
            panel.CommandButton1_Click(key);
        panel.Command1_Click(1);
        // The keys are the panel's window shortcuts: its window is active.
        panel.activateWindow();
        QCoreApplication::processEvents();
    }

    // Forward to the last stop, then back to the first, and so on.
    void step()
    {
        if (panel.routeState().CurPos + 1 == kRows)
            forward = false;
        else if (panel.routeState().CurPos == 0)
            forward = true;
        const int before = panel.routeState().CurPos;
        const double start = threadCpuUs();
        QTest::keyClick(&panel, forward ? Qt::Key_Right : Qt::Key_Left);
        const double written = threadCpuUs();
        QCoreApplication::processEvents();
        keyCpu.push_back(written - start);
        paintCpu.push_back(threadCpuUs() - written);
        moved = panel.routeState().CurPos != before;
    }

    QTemporaryDir dir;
    settings::SettingsModel model;
    // No sound device: nothing here plays a sound.
    sound::SoundPlayer player{nullptr};
    board::FareBoard board;
    app::BoardViewAdapter view{board};
    console::FrmCtl panel{model, view, player};
    bool forward = true;
    bool moved = false;
    // The CPU time of each step up to the written display and from there
    // to the painted board.
    std::vector<double> keyCpu, paintCpu;
};

class PictureBox : public QWidget {
public:
    using QWidget::QWidget;
    const QImage *picture = nullptr;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).drawImage(0, 0, *picture); }
};

// The floor: 70 boxes at the fare panels' places, each switched between two
// pictures at every step.
struct BareBoard {
    BareBoard()
    {
        window.setFixedSize(board::layout::boardSize());
        const QSize panel = board::layout::panelRect(1).size();
        for (int i = 0; i < 2; ++i) {
            pictures[i] = QImage(panel, QImage::Format_ARGB32_Premultiplied);
            pictures[i].fill(i ? Qt::yellow : Qt::darkGray);
        }
        for (int k = 1; k <= board::layout::PanelCount; ++k) {
            auto *box = new PictureBox(&window);
            box->setAttribute(Qt::WA_OpaquePaintEvent);
            box->setGeometry(board::layout::panelRect(k));
            box->picture = &pictures[0];
            boxes.push_back(box);
        }
        window.show();
        QCoreApplication::processEvents();
    }

    void step()
    {
        shown = 1 - shown;
        for (PictureBox *box : boxes) {
            box->picture = &pictures[shown];
            box->update();
        }
        QCoreApplication::processEvents();
    }

    QWidget window;
    QImage pictures[2];
    std::vector<PictureBox *> boxes;
    int shown = 0;
};

std::unique_ptr<SteppingBoard> stepping;
std::unique_ptr<BareBoard> bare;

void BM_StepToRepaintedFares(benchmark::State &state)
{
    if (!stepping) {
        // The panel is shown last: its window is the active one.
        bare = std::make_unique<BareBoard>();
        stepping = std::make_unique<SteppingBoard>();
    }
    if (stepping->panel.routeState().RowCount != kRows) {
        state.SkipWithError("the route did not load");
        return;
    }
    std::vector<double> oursWall, oursCpu, floorWall, floorCpu;
    const auto timed = [](auto &&step, std::vector<double> &wall, std::vector<double> &cpu) {
        const double cpuStart = threadCpuUs();
        const auto start = std::chrono::steady_clock::now();
        step();
        wall.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        cpu.push_back(threadCpuUs() - cpuStart);
    };
    for (auto _ : state) {
        timed([] { stepping->step(); }, oursWall, oursCpu);
        if (!stepping->moved) {
            state.SkipWithError("the key did not step the board");
            return;
        }
        timed([] { bare->step(); }, floorWall, floorCpu);
        state.SetIterationTime(oursWall.back() / 1e6);
    }
    const auto put = [&state](const char *name, const std::vector<double> &ours, const std::vector<double> &floor) {
        const double o = medianOf(ours), f = medianOf(floor);
        state.counters[std::string(name)] = o;
        state.counters[std::string(name) + "_floor"] = f;
        state.counters[std::string(name) + "_ratio"] = f > 0 ? o / f : 0;
    };
    put("wall_us", oursWall, floorWall);
    put("cpu_us", oursCpu, floorCpu);
    state.counters["cpu_us_key"] = medianOf(stepping->keyCpu);
    state.counters["cpu_us_paint"] = medianOf(stepping->paintCpu);
}
BENCHMARK(BM_StepToRepaintedFares)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(400);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [] {
        stepping.reset();
        bare.reset();
    });
}
