// The fare display update for a full row: 70 fares, the four information
// digits and a name long enough to scroll. The computation and its
// application to the board are timed apart, then the whole update as the
// panel runs it.
#include "../qt_benchmark_main.h"
#include "app/board_view_adapter.h"
#include "board/fare_board.h"
#include "console/display_apply.h"
#include "console/frm_ctl.h"
#include "fare/display_data.h"
#include "fare/keypad.h"
#include "fare/route_file.h"
#include "settings/settings_model.h"
#include "sound/sound_player.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 2;

fare::FareTable fullTable()
{
    fare::FareTable table;
    for (int r = 1; r <= kRows; ++r) {
        fare::FareRow row;
        row.Chimei = QStringLiteral("県立みなと総合病院前%1").arg(r);
        row.SeiriNo = static_cast<qint16>(r);
        for (int c = 1; c <= fare::kFareColumns; ++c)
            row.Columns[std::size_t(c - 1)] = static_cast<qint16>(150 + 10 * ((c + r) % 60));
        table.SetFareRow(r, row);
    }
    return table;
}

fare::DisplayOptions allDigits()
{
    fare::DisplayOptions options;
    options.stopOrder = {true, 67};
    options.seiriNo = {true, 68};
    options.routeNo = {true, 69};
    options.dataColumn = {true, 70};
    options.dataColumnNo = 72;
    options.tsugiwaMode = 1;
    return options;
}

fare::RouteState route()
{
    fare::RouteState state;
    state.RouteDigits = QStringLiteral("00012");
    state.StartPos = 1;
    state.RowCount = kRows;
    return state;
}

fare::DisplayContext lateNight()
{
    fare::DisplayContext context;
    context.lateNight = true;
    context.now = QDateTime::currentDateTime();
    return context;
}

void BM_ComputeDisplay(benchmark::State &state)
{
    const fare::FareTable table = fullTable();
    const fare::DisplayOptions options = allDigits();
    const fare::RouteState where = route();
    const fare::DisplayContext context = lateNight();
    int n = 0;
    for (auto _ : state) {
        fare::DisplayData data = fare::computeDisplay(table, 1 + n++ % kRows, where, options, context);
        benchmark::DoNotOptimize(data.writes.data());
    }
}
BENCHMARK(BM_ComputeDisplay)->Unit(benchmark::kMicrosecond);

void BM_ApplyDisplay(benchmark::State &state)
{
    board::FareBoard board;
    app::BoardViewAdapter view(board);
    console::PreviewBox preview;
    preview.resize(220, 93);
    const fare::FareTable table = fullTable();
    const fare::DisplayData rows[kRows] = {
        fare::computeDisplay(table, 1, route(), allDigits(), lateNight()),
        fare::computeDisplay(table, 2, route(), allDigits(), lateNight()),
    };
    int n = 0;
    for (auto _ : state)
        console::applyDisplay(rows[n++ % kRows], view, preview, {});
}
BENCHMARK(BM_ApplyDisplay)->Unit(benchmark::kMicrosecond);

// The whole update as the panel runs it, settings read from the model, on
// the same rows loaded by a reset (made once: the lamp test takes three
// seconds).
struct LoadedPanel {
    LoadedPanel()
    {
        std::vector<fare::FareRow> rows;
        const fare::FareTable table = fullTable();
        for (int r = 1; r <= kRows; ++r)
            rows.push_back(table.row(r));
        fare::writeRouteFile(dir.filePath(QStringLiteral("12.hy3")), rows, nullptr);
        model.setValue(QStringLiteral("FareDataFolder"), dir.path());
        for (const char *digit : {"ShowStopOrder", "ShowSeiriNo", "ShowRouteNo", "ShowDataColumn"})
            model.setValue(QLatin1String(digit), 1);
        model.setValue(QStringLiteral("TsugiwaMode"), 1);
        for (int key : {fare::kKeyRoute, 1, 2, fare::kKeyStop, 1})
            panel.CommandButton1_Click(key);
        panel.Command1_Click(1);
    }

    QTemporaryDir dir;
    settings::SettingsModel model;
    sound::SoundPlayer player{nullptr}; // the display update plays no sound
    board::FareBoard board;
    app::BoardViewAdapter view{board};
    console::FrmCtl panel{model, view, player};
};

// Made on first use, gone before the application.
std::unique_ptr<LoadedPanel> loadedPanel;

void BM_DispData(benchmark::State &state)
{
    if (!loadedPanel)
        loadedPanel = std::make_unique<LoadedPanel>();
    LoadedPanel &loaded = *loadedPanel;
    if (loaded.panel.routeState().RowCount != kRows) {
        state.SkipWithError("the route did not load");
        return;
    }
    int n = 0;
    for (auto _ : state)
        loaded.panel.DispData(1 + n++ % kRows);
}
BENCHMARK(BM_DispData)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv, [] { loadedPanel.reset(); });
}
