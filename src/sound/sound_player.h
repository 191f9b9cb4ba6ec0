#pragma once
// The sound player: wave and MIDI files on the channels "S1" to "S4", each an
// independent playback slot, and samples in memory (the voice) on a channel
// of their own. Every failure is silent. The
// program creates one in main() and hands it to whoever plays sound; the
// output is opened on the first sound.
#include "audio_output.h"
#include "channel_names.h"
#include "midi_source.h"
#include "mixer.h"
#include "pcm_samples.h"
#include "wave_cache.h"

#include <QString>
#include <array>
#include <chrono>
#include <memory>

namespace sound {

class SoundPlayer {
public:
    explicit SoundPlayer(std::unique_ptr<AudioOutput> output);
    ~SoundPlayer();
    SoundPlayer(const SoundPlayer &) = delete;
    SoundPlayer &operator=(const SoundPlayer &) = delete;

    // Plays `file` on `channel` from its beginning. A missing file or an empty
    // path leaves the channel as it is; any other call first cuts off what
    // the channel held. With `sync` the call returns once the sound has ended,
    // or after holdLimit(), and then pauses `wait` milliseconds.
    void PlaySnd(const QString &file, const QString &channel, bool sync, int wait);
    void CloseAllSnd();

    // The SoundFont for MIDI files; the empty text means the system default.
    // Takes effect with the next MIDI sound.
    void setSoundFont(const QString &path);
    QString soundFont() const;

    // The status of "S1" to "S4"; a closed status for any other name.
    ChannelStatus channelStatus(const QString &channel) const;

    // Starts samples in memory from their beginning on mixer channel
    // `channel` (kVoiceChannel, or 0 to 3 for "S1" to "S4"), cutting off what
    // it held; the status shows `label` as its file. Returns the number of the
    // start for waitUntilEnded(), or 0 when nothing started (no samples, no
    // output, a sound too long, no such channel): the channel is closed then.
    std::uint64_t playSamples(int channel, const Pcm16Mono &pcm, const QString &label);
    // Stops and closes one mixer channel; the others play on.
    void closeChannel(int channel);
    // A closed status for a channel that does not exist.
    ChannelStatus status(int channel) const;
    // Blocks the calling thread until start number `start` on the channel has
    // played to its end (true), or was cut off, the output stopped taking
    // frames or holdLimit() has passed (false).
    bool waitUntilEnded(int channel, std::uint64_t start);
    // How long a caller may wait for the sound a channel holds: its length
    // and a second for the device's buffers, at most ten minutes, so that no
    // sound can hold the board for longer.
    std::chrono::milliseconds holdLimit(const ChannelStatus &status) const;

    // Every mixed buffer from now on also goes to `tap` (a live recording);
    // null detaches it. While a tap listens the output keeps running through
    // silence, so the tap's blocks follow the device's clock without gaps.
    // The tap must outlive its attachment.
    void setMixTap(MixTap *tap);
    // The rate the mixer runs at, opening the output if it is not open yet:
    // a device may give another rate than the one asked for. 0 when there is
    // no output.
    int mixRate();
    // How many buffers the mixer has filled so far.
    std::uint64_t mixerPulls() const { return mixer_.pulls(); }

private:
    std::unique_ptr<SoundSource> openSource(int channel, const QString &file, SoundType type);
    MidiSynth &synthFor(int channel);
    bool outputReady();

    // Declared in this order so that the output stops pulling frames before
    // the mixer and its sources go, and the sources before their synthesisers.
    std::array<std::unique_ptr<MidiSynth>, kChannelCount> synths_;
    WaveCache waves_;
    Mixer mixer_;
    std::unique_ptr<AudioOutput> output_;
    bool outputTried_ = false;
    bool outputOpen_ = false;
    QString soundFont_;
};

} // namespace sound
