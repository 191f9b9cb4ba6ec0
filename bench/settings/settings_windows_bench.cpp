// The settings file with every text at its maximum, loaded and saved by the
// program's windows as main() wires them (the board, the operation panel,
// their links to the model), paired load by load and save by save with its
// floor: the file read and decoded into a model of its own, and the same
// settings encoded and written. The counters are medians per load and per
// save with the ratio ours / floor.
#include "../qt_benchmark_main.h"
#include "maximal_settings.h"

#include "app/apply_options.h"
#include "app/board_view_adapter.h"
#include "app/settings_file_steps.h"
#include "app/settings_file_wiring.h"
#include "board/board_settings_link.h"
#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "sound/sound_player.h"
#include "settings/settings_file_io.h"
#include "settings/settings_load.h"
#include "settings/settings_model.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

template <class F>
double microseconds(F &&f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

struct ProgramWindows {
    ProgramWindows()
    {
        backlight.mode = [this] { return panel.backlightMode(); };
        backlight.apply = [this](int mode) { panel.Option4_Click(mode); };
        windows = app::settingsFileWindows(panel, model, backlight, [this] { app::SetProp(board, model, backlight); });
        windows.showError = [this](const QString &) { failed = true; };
        panel.Form_Load();
    }

    settings::SettingsModel model;
    // No sound device: nothing here plays a sound.
    sound::SoundPlayer player{nullptr};
    board::FareBoard board;
    board::BoardSettingsLink link{board, model};
    app::BoardViewAdapter view{board};
    console::FrmCtl panel{model, view, player};
    app::Backlight backlight;
    app::SettingsFileWindows windows;
    bool failed = false;
};

void report(benchmark::State &state, const char *name, const std::vector<double> &ours,
            const std::vector<double> &floor)
{
    const double o = medianOf(ours), f = medianOf(floor);
    state.counters[std::string(name)] = o;
    state.counters[std::string(name) + "_floor"] = f;
    state.counters[std::string(name) + "_ratio"] = f > 0 ? o / f : 0;
}

// Each load starts from a first run, so every value is a change.
void BM_LoadMaximalTexts(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mirune.in4"));
    if (settings::writeSettingsFile(path, maximalTextSettings())) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    std::vector<double> ours, floor;
    for (auto _ : state) {
        state.PauseTiming();
        auto program = std::make_unique<ProgramWindows>();
        auto bare = std::make_unique<settings::SettingsModel>();
        state.ResumeTiming();
        ours.push_back(microseconds([&] { app::LoadSettingsFile(program->board, program->model, path, program->windows); }));
        floor.push_back(microseconds([&] {
            const settings::SettingsFileRead read = settings::readSettingsFile(path, bare->settings());
            if (read.settings)
                settings::applyStoredSettings(*bare, *read.settings, {});
        }));
        // The windows' places may differ (fitted onto the screens); the texts may not.
        if (program->failed || program->model.soundInfo() != bare->soundInfo()
            || program->model.folderInfo() != bare->folderInfo()) {
            state.SkipWithError("the load did not take the whole file");
            return;
        }
        state.PauseTiming();
        program.reset();
        bare.reset();
        state.ResumeTiming();
    }
    report(state, "load_us", ours, floor);
}
BENCHMARK(BM_LoadMaximalTexts)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveMaximalTexts(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString ourPath = dir.filePath(QStringLiteral("ours.in4"));
    const QString floorPath = dir.filePath(QStringLiteral("floor.in4"));
    ProgramWindows program;
    if (!program.model.setSettings(maximalTextSettings())) {
        state.SkipWithError("the maximal settings were refused");
        return;
    }
    std::vector<double> ours, floor;
    for (auto _ : state) {
        ours.push_back(microseconds([&] { app::SaveSettingsFile(program.model, ourPath, program.windows); }));
        floor.push_back(microseconds([&] { settings::writeSettingsFile(floorPath, program.model.settings()); }));
    }
    if (program.failed) {
        state.SkipWithError("the save failed");
        return;
    }
    report(state, "save_us", ours, floor);
}
BENCHMARK(BM_SaveMaximalTexts)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace

int main(int argc, char **argv)
{
    return runQtBenchmarks(argc, argv);
}
