// How fast a sound starts and what MIDI rendering costs.
#include "midi_writer.h"
#include "sound/midi_source.h"
#include "sound/sdl_audio_output.h"
#include "sound/sound_player.h"
#include "sound/wave_source.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#include <thread>
#include <unistd.h>

namespace {

// Decoding and resampling a 1.7-second chime: what the first play of a file
// adds before its first frame can be mixed.
void BM_DecodeWave(benchmark::State &state)
{
    const QString chime = QStringLiteral(MIRUNE_DEMO_SOUNDS "/step_chime.wav");
    for (auto _ : state)
        benchmark::DoNotOptimize(sound::loadWave(chime, {48000, 2}));
}
BENCHMARK(BM_DecodeWave)->Unit(benchmark::kMillisecond);

// From the call to the first frame of the sound mixed into a device buffer.
// Repeat plays of one file, as of a key click. Goal: under 20 ms.
void BM_WaveFirstSample(benchmark::State &state)
{
    const QString chime = QStringLiteral(MIRUNE_DEMO_SOUNDS "/step_chime.wav");
    sound::SoundPlayer player(std::make_unique<sound::SdlAudioOutput>());
    player.PlaySnd(chime, QStringLiteral("S1"), false, 0); // opens the device
    // Keys are pressed at any moment of the device's cycle, not just after a
    // buffer was taken, so each play starts at a random phase of it.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> phase(0, 11000);
    for (auto _ : state) {
        state.PauseTiming();
        std::this_thread::sleep_for(std::chrono::microseconds(phase(random)));
        state.ResumeTiming();
        player.PlaySnd(chime, QStringLiteral("S1"), false, 0);
        while (player.channelStatus(QStringLiteral("S1")).framesPlayed == 0)
            std::this_thread::yield();
    }
}
BENCHMARK(BM_WaveFirstSample)->Unit(benchmark::kMillisecond)->UseRealTime();

// A tune of ten half-second notes on piano over a bass, five seconds in all.
QString writeFiveSecondSong(const QTemporaryDir &dir)
{
    soundgen::MidiSong song;
    song.programs = {{0, 0}, {1, 32}};
    const std::uint32_t q = song.ticksPerQuarter;
    for (std::uint32_t i = 0; i < 10; ++i) {
        song.notes.push_back({i * q, q, 0, std::uint8_t(60 + i), 100});
        song.notes.push_back({i * q, q, 1, std::uint8_t(48 + i % 3), 80});
    }
    const QString path = dir.filePath(QStringLiteral("five.mid"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(soundgen::encodeMidi(song)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// Rendering a whole five-second MIDI file with its release. Goal: under 100 ms.
void BM_RenderFiveSecondMidi(benchmark::State &state)
{
    const QTemporaryDir dir;
    const QString path = writeFiveSecondSong(dir);
    sound::MidiSynth synth(QString::fromLatin1(sound::kDefaultSoundFont), {48000, 2});
    if (!synth.ready()) {
        state.SkipWithError("no General MIDI SoundFont installed");
        return;
    }
    std::vector<float> buffer(512 * 2);
    std::size_t frames = 0;
    for (auto _ : state) {
        auto source = sound::openMidi(synth, path);
        frames = 0;
        for (std::size_t got = 512; got == 512; frames += got)
            got = source->read(buffer.data(), 512);
    }
    state.counters["seconds"] = double(frames) / 48000;
}
BENCHMARK(BM_RenderFiveSecondMidi)->Unit(benchmark::kMillisecond);

// The one-off cost a channel pays for its first MIDI sound.
void BM_LoadSoundFont(benchmark::State &state)
{
    for (auto _ : state) {
        sound::MidiSynth synth(QString::fromLatin1(sound::kDefaultSoundFont), {48000, 2});
        benchmark::DoNotOptimize(synth.ready());
    }
}
BENCHMARK(BM_LoadSoundFont)->Unit(benchmark::kMillisecond);

// Voluntary context switches of every thread of this process but the
// calling one: how often the other threads woke.
std::uint64_t otherThreadWakeups()
{
    std::uint64_t total = 0;
    const QString self = QString::number(gettid());
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (task == self)
            continue;
        QFile status(tasks.filePath(task + QStringLiteral("/status")));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                total += line.mid(24).trimmed().toULongLong();
    }
    return total;
}

// Wake-ups of the other threads and mixer calls per second: with a sound
// playing (arg 0), paused right after the last sound ended (arg 1) and once
// the quiet has closed the device (arg 2). Goal while silent: none.
void BM_AudioWakeupsPerSecond(benchmark::State &state)
{
    const int phase = static_cast<int>(state.range(0));
    auto output = std::make_unique<sound::SdlAudioOutput>(std::chrono::milliseconds(200));
    sound::SdlAudioOutput &sdl = *output;
    sound::SoundPlayer player(std::move(output));
    const QString chime = QStringLiteral(MIRUNE_DEMO_SOUNDS "/step_chime.wav");
    player.PlaySnd(QStringLiteral(MIRUNE_DEMO_SOUNDS "/key_click.wav"), QStringLiteral("S1"), true, 0);
    while (phase == 2 && sdl.deviceOpen())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    double wakeups = 0, pulls = 0;
    for (auto _ : state) {
        if (phase == 0)
            player.PlaySnd(chime, QStringLiteral("S1"), false, 0);
        const std::uint64_t wakeupsBefore = otherThreadWakeups();
        const std::uint64_t pullsBefore = player.mixerPulls();
        // Shorter than the quiet that closes the device.
        std::this_thread::sleep_for(phase == 1 ? std::chrono::milliseconds(150) : std::chrono::seconds(1));
        wakeups += double(otherThreadWakeups() - wakeupsBefore);
        pulls += double(player.mixerPulls() - pullsBefore);
    }
    const double seconds = phase == 1 ? 0.15 : 1.0;
    state.counters["wakeups_per_s"] = benchmark::Counter(wakeups / seconds, benchmark::Counter::kAvgIterations);
    state.counters["mixer_calls_per_s"] = benchmark::Counter(pulls / seconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AudioWakeupsPerSecond)->Arg(0)->Arg(2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AudioWakeupsPerSecond)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the call to the first frame mixed when the quiet has closed the
// device, so the sound opens it again. Goal: under 20 ms, as for a repeat play.
void BM_WaveFirstSampleAfterQuiet(benchmark::State &state)
{
    auto output = std::make_unique<sound::SdlAudioOutput>(std::chrono::milliseconds(1));
    sound::SdlAudioOutput &sdl = *output;
    sound::SoundPlayer player(std::move(output));
    const QString click = QStringLiteral(MIRUNE_DEMO_SOUNDS "/key_click.wav");
    for (auto _ : state) {
        state.PauseTiming();
        while (sdl.deviceOpen())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        state.ResumeTiming();
        player.PlaySnd(click, QStringLiteral("S1"), false, 0);
        while (player.channelStatus(QStringLiteral("S1")).framesPlayed == 0)
            std::this_thread::yield();
    }
}
BENCHMARK(BM_WaveFirstSampleAfterQuiet)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
