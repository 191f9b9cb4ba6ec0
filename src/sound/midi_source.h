#pragma once
// MIDI files rendered to PCM by FluidSynth while they play.
#include "audio_format.h"
#include "sound_source.h"

#include <QString>
#include <memory>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

namespace sound {

struct FluidSynthFunctions;

// The Debian alternative that points at the installed General MIDI SoundFont.
inline constexpr const char *kDefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

// A synthesiser with a SoundFont loaded. Loading takes tens of milliseconds,
// so each channel keeps its synthesiser from one MIDI sound to the next.
class MidiSynth {
public:
    MidiSynth(const QString &soundFont, AudioFormat format);
    ~MidiSynth();
    MidiSynth(const MidiSynth &) = delete;
    MidiSynth &operator=(const MidiSynth &) = delete;

    bool ready() const { return fontId_ >= 0; }
    // FluidSynth's functions; only for a synthesiser that is ready().
    const FluidSynthFunctions &functions() const { return *fluid_; }
    const QString &soundFont() const { return soundFont_; }
    AudioFormat format() const { return format_; }
    _fluid_synth_t *synth() const { return synth_; }

private:
    const FluidSynthFunctions *fluid_;  // null when FluidSynth cannot be opened
    QString soundFont_;
    AudioFormat format_;
    _fluid_hashtable_t *settings_ = nullptr;
    _fluid_synth_t *synth_ = nullptr;
    int fontId_ = -1;
};

class MidiSource final : public SoundSource {
public:
    // songFrames: the frames from the start to the last event.
    MidiSource(MidiSynth &synth, _fluid_player_t *player, std::uint64_t songFrames);
    ~MidiSource() override;
    MidiSource(const MidiSource &) = delete;
    MidiSource &operator=(const MidiSource &) = delete;

    std::size_t read(float *out, std::size_t frames) override;
    // The song and the longest tail of release and reverb.
    std::uint64_t lengthFrames() const override;

private:
    bool songIsOver() const;
    void render(float *out, std::size_t frames);
    bool tailIsOver(const float *out, std::size_t frames);

    MidiSynth &synth_;
    _fluid_player_t *player_;
    std::uint64_t songFrames_;
    std::vector<float> stereo_;
    std::size_t tailFrames_ = 0;
    std::size_t silentFrames_ = 0;
    bool ended_ = false;
};

// Null when the file is not a MIDI file FluidSynth can play (a right header
// with damaged tracks is not), the song is longer than the longest wave the
// mixer holds (maxSoundFrames), or the synthesiser has no SoundFont. The synthesiser must outlive the source and serve one source at
// a time.
std::unique_ptr<MidiSource> openMidi(MidiSynth &synth, const QString &path);

} // namespace sound
