#pragma once
// The four-channel sound player: wave and MIDI files on the channels "S1" to
// "S4", each an independent playback slot. Every failure is silent. The
// program creates one in main() and hands it to whoever plays sound; the
// output is opened on the first sound.
#include "audio_output.h"
#include "channel_names.h"
#include "midi_source.h"
#include "mixer.h"
#include "wave_cache.h"

#include <QString>
#include <array>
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
    // the channel held. With `sync` the call returns once the sound has ended
    // and then pauses `wait` milliseconds.
    void PlaySnd(const QString &file, const QString &channel, bool sync, int wait);
    void CloseAllSnd();

    // The SoundFont for MIDI files; the empty text means the system default.
    // Takes effect with the next MIDI sound.
    void setSoundFont(const QString &path);
    QString soundFont() const;

    // The status of "S1" to "S4"; a closed status for any other name.
    ChannelStatus channelStatus(const QString &channel) const;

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
