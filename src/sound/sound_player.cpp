/*
 * Joins files, sources, mixer and output into calls that play a sound. PlaySnd() and playSamples()
 * take the same path: close the channel, make the output ready, build a source in the mixer's
 * format, start it in the mixer and resume the output. The order matters, because readying the
 * output can change the format the source is built for. Waiting is left to the mixer, with a
 * deadline worked out from the sound's length.
 */
#include "sound_player.h"

#include "sound_file.h"
#include "paths/file_exists.h"

#include <chrono>
#include <thread>

namespace sound {

namespace {

// A device that has taken no frames for this long is treated as lost, so a
// synchronous sound cannot hang the caller.
constexpr std::chrono::milliseconds kStallLimit{2000};
constexpr std::chrono::milliseconds kLongestHold = std::chrono::minutes(10);
constexpr std::chrono::milliseconds kDeviceSlack{1000};

bool isMixerChannel(int channel)
{
    return channel >= 0 && channel < kMixerChannelCount;
}

} // namespace

SoundPlayer::SoundPlayer(std::unique_ptr<AudioOutput> output)
    : output_(std::move(output))
{
}

SoundPlayer::~SoundPlayer() = default;

void SoundPlayer::PlaySnd(const QString &file, const QString &channel, bool sync, int wait)
{
    const std::optional<int> index = channelIndex(channel);
    if (!index || !paths::FileExists(file))
        return;
    // Closed before the type is checked, so a file of an unplayable type still silences the
    // channel. It also stops the audio thread from using the synthesiser that synthFor() may
    // replace.
    mixer_.close(*index);
    const SoundType type = soundTypeOf(file);
    if (type == SoundType::None || !outputReady())
        return;
    std::unique_ptr<SoundSource> source = openSource(*index, file, type);
    if (!source)
        return;
    const std::uint64_t start = mixer_.start(*index, std::move(source), file, type);
    output_->resume();
    if (!sync)
        return;
    waitUntilEnded(*index, start);
    if (wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

void SoundPlayer::CloseAllSnd()
{
    for (int channel = 0; channel < kChannelCount; ++channel)
        mixer_.close(channel);
}

void SoundPlayer::setSoundFont(const QString &path)
{
    soundFont_ = path;
}

QString SoundPlayer::soundFont() const
{
    return soundFont_.isEmpty() ? QString::fromLatin1(kDefaultSoundFont) : soundFont_;
}

ChannelStatus SoundPlayer::channelStatus(const QString &channel) const
{
    const std::optional<int> index = channelIndex(channel);
    return index ? mixer_.status(*index) : ChannelStatus{};
}

std::uint64_t SoundPlayer::playSamples(int channel, const Pcm16Mono &pcm, const QString &label)
{
    if (!isMixerChannel(channel))
        return 0;
    mixer_.close(channel);
    if (!outputReady())
        return 0;
    std::unique_ptr<WaveSource> source = loadPcm(pcm, mixer_.format());
    if (!source)
        return 0;
    const std::uint64_t start = mixer_.start(channel, std::move(source), label, SoundType::Samples);
    output_->resume();
    return start;
}

int SoundPlayer::mixRate()
{
    return outputReady() ? mixer_.format().rate : 0;
}

void SoundPlayer::setMixTap(MixTap *tap)
{
    mixer_.setTap(tap);
    // A listening tap makes the mixer want frames even in silence, so the output is set running
    // here without waiting for a sound.
    if (tap && outputReady())
        output_->resume();
}

void SoundPlayer::closeChannel(int channel)
{
    if (isMixerChannel(channel))
        mixer_.close(channel);
}

ChannelStatus SoundPlayer::status(int channel) const
{
    return isMixerChannel(channel) ? mixer_.status(channel) : ChannelStatus{};
}

bool SoundPlayer::waitUntilEnded(int channel, std::uint64_t start)
{
    if (!isMixerChannel(channel))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + holdLimit(mixer_.status(channel));
    return mixer_.waitUntilEnded(channel, start, kStallLimit, deadline);
}

std::chrono::milliseconds SoundPlayer::holdLimit(const ChannelStatus &status) const
{
    const auto rate = static_cast<std::uint64_t>(std::max(mixer_.format().rate, 1));
    // Whole seconds and the remainder are converted separately, so that a large frame count is not
    // multiplied by 1000 directly: 72000 frames at 48000 give 1 * 1000 + 24000 * 1000 / 48000 =
    // 1500 ms.
    const std::uint64_t lengthMs = status.lengthFrames / rate * 1000 + status.lengthFrames % rate * 1000 / rate;
    const auto longest = static_cast<std::uint64_t>((kLongestHold - kDeviceSlack).count());
    // The length is capped before the slack is added, which keeps the total within kLongestHold; a
    // sound of 1500 ms gives 2500 ms.
    return std::chrono::milliseconds(std::min(lengthMs, longest)) + kDeviceSlack;
}

std::unique_ptr<SoundSource> SoundPlayer::openSource(int channel, const QString &file, SoundType type)
{
    if (type == SoundType::Wave)
        return waves_.open(file, mixer_.format());
    return openMidi(synthFor(channel), file);
}

// Called only while the channel is closed, so the audio thread is not using
// the synthesiser that may be replaced here.
MidiSynth &SoundPlayer::synthFor(int channel)
{
    std::unique_ptr<MidiSynth> &synth = synths_.at(static_cast<std::size_t>(channel));
    // Each channel keeps its synthesiser between sounds and gets a new one when the SoundFont,
    // rate or channel count differs, which is how setSoundFont() reaches the next MIDI sound.
    if (!synth || synth->soundFont() != soundFont() || synth->format().rate != mixer_.format().rate
        || synth->format().channels != mixer_.format().channels)
        synth = std::make_unique<MidiSynth>(soundFont(), mixer_.format());
    return *synth;
}

bool SoundPlayer::outputReady()
{
    // Opening is tried once; a failure is remembered, and later calls return false without trying
    // again.
    if (!outputTried_) {
        outputTried_ = true;
        outputOpen_ = output_ && output_->open(mixer_);
    }
    // Runs on each call, before the caller reads the mixer's format, because an output that
    // reopens its device here may set another rate.
    if (outputOpen_)
        output_->prepare();
    return outputOpen_;
}

} // namespace sound
