// Loading the settings file: decoding its bytes alone, reading it from disk
// as the startup does, and putting every value into the settings model in
// the windows' order.

#include "settings/settings_file.h"
#include "settings/settings_file_io.h"
#include "settings/settings_load.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Settings as a user keeps them: every folder and sound chosen, with
// full-width names.
settings::Settings typicalSettings()
{
    settings::Settings s = settings::firstRunSettings(QDate(2026, 12, 20), QPoint(13500, 9000));
    const QString folder = QStringLiteral("/home/運転士/ミルネ/県立みなと総合病院前線/");
    s.folderInfo = {folder + QStringLiteral("運賃"), folder + QStringLiteral("放送")};
    for (QString *sound : {&s.soundInfo.RouteSetSound, &s.soundInfo.ResetSound, &s.soundInfo.StepSound,
                           &s.soundInfo.StepSound1, &s.soundInfo.StepSound2, &s.soundInfo.StepSound3,
                           &s.soundInfo.TapeSound, &s.soundInfo.TapeSound1, &s.soundInfo.TapeSound2,
                           &s.soundInfo.TapeSound3})
        *sound = folder + QStringLiteral("音/チャイム.wav");
    s.seiriPrevInfo.SeiriPlgPath = folder + QStringLiteral("整理券.4SP");
    s.ctrlDataInfo.ScrollSpeed = 16;
    for (int k = 0; k < settings::PanelCount; ++k)
        s.degitPanels[std::size_t(k)] = {qint16(k % 3), 1, 1};
    return s;
}

void BM_DecodeSettingsFile(benchmark::State &state)
{
    const QByteArray bytes = *settings::encodeSettingsFile(typicalSettings(), nullptr);
    for (auto _ : state) {
        auto decoded = settings::decodeSettingsFile(bytes, nullptr);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_DecodeSettingsFile)->Unit(benchmark::kMicrosecond);

void BM_ReadSettingsFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mirune.in4"));
    if (settings::writeSettingsFile(path, typicalSettings())) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    for (auto _ : state) {
        settings::SettingsFileRead read = settings::readSettingsFile(path, settings::Settings{});
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadSettingsFile)->Unit(benchmark::kMicrosecond);

// Each round starts from the first run, so every value is a change that the
// model announces.
void BM_ApplySettingsToModel(benchmark::State &state)
{
    const settings::Settings stored = typicalSettings();
    for (auto _ : state) {
        state.PauseTiming();
        settings::SettingsModel model;
        state.ResumeTiming();
        auto failure = settings::applyStoredSettings(model, stored, {});
        benchmark::DoNotOptimize(failure);
    }
}
BENCHMARK(BM_ApplySettingsToModel)->Unit(benchmark::kMicrosecond);

} // namespace
