// From "送り" to the first sound of the speech handed to the output, with the
// Open JTalk voice: for a record rendered ahead (the usual case, the tape
// renders the next records while the current one is spoken) and for one
// whose render has only just started. And the time to make the engine.
//
// Run on one core, as the goals are set: taskset -c 0 build/bin/announce_bench
#include "announce/open_jtalk_engine.h"
#include "announce/tape.h"
#include "helperlib/cp932.h"
#include "settings/settings_model.h"
#include "sound/offline_output.h"
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <thread>

namespace {

using namespace announce;

// An output without a device: the benchmark pulls the mix buffer by buffer,
// as the device's thread would.
constexpr std::size_t kBuffer = 512;

// Pulls buffers until one holds a sample that is not silence.
bool pullUntilSound(sound::OfflineOutput &output)
{
    std::vector<float> out(kBuffer * 2);
    for (int i = 0; i < 48000 * 10 / int(kBuffer); ++i) {
        output.pull(out.data(), kBuffer);
        for (float v : out)
            if (std::abs(v) > 0.001f)
                return true;
    }
    return false;
}

void waitBusy(const std::function<bool()> &done)
{
    while (!done())
        std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// A 40-character announcement of two sentences, the first made different
// by n so that no render of it is kept from before.
QString fortyCharacters(int n)
{
    return (QString::number(n) + QStringLiteral("番、次は、県立みなと総合病院前です。病院へお越しの方は、こちらでおおりください。"))
        .left(40);
}

struct Bench {
    Bench() : setup(findOpenJTalk({QStringLiteral(MIRUNE_VOICES)})) {}
    bool ready(benchmark::State &state)
    {
        if (!setup)
            state.SkipWithError("open_jtalk, its dictionary or a voice in bin/voices is missing");
        return setup.has_value();
    }
    void writeTape(const QString &text)
    {
        QFile file(dir.filePath(QStringLiteral("1tp.csv")));
        file.open(QIODevice::WriteOnly);
        file.write(helperlib::toCp932(QStringLiteral("\"%1\",0,0\r\n").arg(text)));
    }

    std::optional<OpenJTalkSetup> setup;
    QTemporaryDir dir;
    settings::SettingsModel model;
    std::unique_ptr<sound::OfflineOutput> ownOutput = std::make_unique<sound::OfflineOutput>();
    sound::OfflineOutput *output = ownOutput.get();  // pulled by the test
    sound::SoundPlayer player{std::move(ownOutput)};
};

void BM_NextRenderedAhead(benchmark::State &state)
{
    Bench b;
    if (!b.ready(state))
        return;
    auto engine = std::make_unique<OpenJTalkEngine>(*b.setup, b.player, waitBusy, VoiceChoice{},
                                                    b.dir.filePath(QStringLiteral("voice.ini")));
    Tape tape({}, {}, b.model);
    tape.attachEngine(std::move(engine));
    b.writeTape(fortyCharacters(0));
    // Once spoken, record 1 stays rendered.
    tape.LoadTapeData(b.dir.path() + u'/', 1);
    tape.TapeNext();
    for (auto _ : state) {
        state.PauseTiming();
        tape.StopTape();
        tape.LoadTapeData(b.dir.path() + u'/', 1);
        state.ResumeTiming();
        tape.TapeNext();
        if (!pullUntilSound(*b.output))
            state.SkipWithError("no speech");
    }
}
BENCHMARK(BM_NextRenderedAhead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NextCold(benchmark::State &state)
{
    Bench b;
    if (!b.ready(state))
        return;
    Tape tape({}, {}, b.model);
    tape.attachEngine(std::make_unique<OpenJTalkEngine>(*b.setup, b.player, waitBusy, VoiceChoice{},
                                                        b.dir.filePath(QStringLiteral("voice.ini"))));
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tape.StopTape();
        b.writeTape(fortyCharacters(++n));
        state.ResumeTiming();
        // The load starts the render; "送り" follows at once.
        tape.LoadTapeData(b.dir.path() + u'/', 1);
        tape.TapeNext();
        if (!pullUntilSound(*b.output))
            state.SkipWithError("no speech");
    }
}
BENCHMARK(BM_NextCold)->Unit(benchmark::kMillisecond)->UseRealTime();

// Finding the program, the dictionary and the voices, and making the
// engine: what stands between the panel's start and "音合使用可".
void BM_EngineStart(benchmark::State &state)
{
    Bench b;
    if (!b.ready(state))
        return;
    for (auto _ : state) {
        std::optional<OpenJTalkSetup> found = findOpenJTalk({QStringLiteral(MIRUNE_VOICES)});
        OpenJTalkEngine engine(*found, b.player, waitBusy, VoiceChoice{}, b.dir.filePath(QStringLiteral("voice.ini")));
        benchmark::DoNotOptimize(engine.choice());
    }
}
BENCHMARK(BM_EngineStart)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
