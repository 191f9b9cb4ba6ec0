#include "midi_source.h"

#include "audio_convert.h"
#include "fluidsynth_functions.h"
#include "midi_length.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <mutex>

namespace sound {

namespace {

// Larger than any song a user attaches to a key; guards against reading a
// huge file that merely ends in "mid".
constexpr qint64 kMaxMidiFileBytes = 8 * 1024 * 1024;
// After the last event the notes' release and the reverb still sound; the
// sound ends once that tail has stayed below about -80 dB for 50 ms, and
// at the latest a second after the last event, as a sequencer stops.
constexpr float kSilence = 1e-4f;
constexpr int kMaxTailSeconds = 1;
// Enough rendering for FluidSynth's player to run once: one synthesis block.
constexpr int kTrialFrames = 64;

// Sound failures are silent: FluidSynth must not write to the terminal.
void silenceFluidLog(const FluidSynthFunctions &fluid)
{
    static std::once_flag once;
    std::call_once(once, [&fluid] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid.fluid_set_log_function(level, nullptr, nullptr);
    });
}

// FluidSynth parses the file only once the player first runs, and a file it
// cannot parse (a right header, damaged tracks) just ends the player. A
// player of its own is run for one block to see whether FluidSynth takes the
// file; the synthesiser is reset afterwards, so nothing of the trial sounds.
bool fluidCanPlay(const FluidSynthFunctions &fluid, fluid_synth_t *synth, const QByteArray &data)
{
    fluid_player_t *trial = fluid.new_fluid_player(synth);
    if (!trial)
        return false;
    bool playable = fluid.fluid_player_add_mem(trial, data.constData(), static_cast<size_t>(data.size())) == FLUID_OK
        && fluid.fluid_player_play(trial) == FLUID_OK;
    if (playable) {
        std::vector<float> block(2 * kTrialFrames);
        fluid.fluid_synth_write_float(synth, kTrialFrames, block.data(), 0, 2, block.data(), 1, 2);
        playable = fluid.fluid_player_get_status(trial) == FLUID_PLAYER_PLAYING && fluid.fluid_player_get_total_ticks(trial) > 0;
    }
    fluid.fluid_player_stop(trial);
    fluid.delete_fluid_player(trial);
    fluid.fluid_synth_system_reset(synth);
    return playable;
}

} // namespace

MidiSynth::MidiSynth(const QString &soundFont, AudioFormat format)
    : fluid_(fluidSynthFunctions()), soundFont_(soundFont), format_(format)
{
    if (!fluid_)
        return;
    silenceFluidLog(*fluid_);
    settings_ = fluid_->new_fluid_settings();
    fluid_->fluid_settings_setnum(settings_, "synth.sample-rate", format.rate);
    fluid_->fluid_settings_setint(settings_, "synth.lock-memory", 0);
    // Chorus is inaudible on chimes and jingles and costs a tenth of the rendering.
    fluid_->fluid_settings_setint(settings_, "synth.chorus.active", 0);
    // The player advances with the samples we render, not with the wall clock.
    fluid_->fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = fluid_->new_fluid_synth(settings_);
    if (synth_ && QFile::exists(soundFont))
        fontId_ = fluid_->fluid_synth_sfload(synth_, QFile::encodeName(soundFont).constData(), 1);
}

MidiSynth::~MidiSynth()
{
    if (!fluid_)
        return;
    if (synth_)
        fluid_->delete_fluid_synth(synth_);
    fluid_->delete_fluid_settings(settings_);
}

MidiSource::MidiSource(MidiSynth &synth, fluid_player_t *player, std::uint64_t songFrames)
    : synth_(synth), player_(player), songFrames_(songFrames)
{
}

std::uint64_t MidiSource::lengthFrames() const
{
    return songFrames_ + static_cast<std::uint64_t>(synth_.format().rate) * kMaxTailSeconds;
}

MidiSource::~MidiSource()
{
    synth_.functions().fluid_player_stop(player_);
    synth_.functions().delete_fluid_player(player_);
}

std::size_t MidiSource::read(float *out, std::size_t frames)
{
    if (ended_)
        return 0;
    const bool songDone = songIsOver();
    render(out, frames);
    if (songDone && tailIsOver(out, frames))
        ended_ = true;
    return frames;
}

// The player reports its end only seconds after the last event, so the
// position tells it first; the total is 0 until the file has been parsed.
bool MidiSource::songIsOver() const
{
    const FluidSynthFunctions &fluid = synth_.functions();
    const int total = fluid.fluid_player_get_total_ticks(player_);
    return fluid.fluid_player_get_status(player_) == FLUID_PLAYER_DONE
        || (total > 0 && fluid.fluid_player_get_current_tick(player_) >= total);
}

void MidiSource::render(float *out, std::size_t frames)
{
    const int channels = synth_.format().channels;
    const int count = static_cast<int>(frames);
    const FluidSynthFunctions &fluid = synth_.functions();
    if (channels == 2) {
        fluid.fluid_synth_write_float(synth_.synth(), count, out, 0, 2, out, 1, 2);
        return;
    }
    stereo_.resize(frames * 2);
    fluid.fluid_synth_write_float(synth_.synth(), count, stereo_.data(), 0, 2, stereo_.data(), 1, 2);
    for (std::size_t i = 0; i < frames; ++i) {
        float *frame = out + i * static_cast<std::size_t>(channels);
        std::fill_n(frame, channels, 0.0f);
        if (channels == 1) {
            frame[0] = (stereo_[2 * i] + stereo_[2 * i + 1]) / 2;
        } else {
            frame[0] = stereo_[2 * i];
            frame[1] = stereo_[2 * i + 1];
        }
    }
}

bool MidiSource::tailIsOver(const float *out, std::size_t frames)
{
    const std::size_t samples = frames * static_cast<std::size_t>(synth_.format().channels);
    const bool silent = std::all_of(out, out + samples, [](float s) { return std::fabs(s) < kSilence; });
    tailFrames_ += frames;
    silentFrames_ = silent ? silentFrames_ + frames : 0;
    const auto rate = static_cast<std::size_t>(synth_.format().rate);
    return silentFrames_ >= rate / 20 || tailFrames_ >= rate * kMaxTailSeconds;
}

std::unique_ptr<MidiSource> openMidi(MidiSynth &synth, const QString &path)
{
    if (!synth.ready())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxMidiFileBytes)
        return nullptr;
    const QByteArray data = file.readAll();
    // A song of days (a first event that waits 0x0FFFFFFF ticks) is refused
    // as a wave too long to hold is.
    const std::optional<double> seconds = midiSeconds(data);
    const double rate = synth.format().rate;
    if (!seconds || *seconds * rate > double(maxSoundFrames(synth.format())))
        return nullptr;
    // Also resets the synthesiser: notes of a sound that was cut off must not
    // ring into the next one.
    const FluidSynthFunctions &fluid = synth.functions();
    if (!fluidCanPlay(fluid, synth.synth(), data))
        return nullptr;
    fluid_player_t *player = fluid.new_fluid_player(synth.synth());
    if (!player)
        return nullptr;
    if (fluid.fluid_player_add_mem(player, data.constData(), static_cast<size_t>(data.size())) != FLUID_OK
        || fluid.fluid_player_play(player) != FLUID_OK) {
        fluid.delete_fluid_player(player);
        return nullptr;
    }
    return std::make_unique<MidiSource>(synth, player, static_cast<std::uint64_t>(*seconds * rate + 0.5));
}

} // namespace sound
