#pragma once
// Where the mixer's frames go: a sound device that pulls them from its own
// thread, or a caller that pulls them itself.
#include "audio_format.h"

namespace sound {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the output, sets the mixer's format and starts pulling frames
    // from it. False when no output could be opened.
    virtual bool open(Mixer &mixer) = 0;
    // Called before each sound is made in the mixer's format: an output that
    // let its device go while idle takes it again (and may set a new format).
    virtual void prepare() {}
    // Called after a sound has started or a tap was attached: an output
    // that stopped pulling while nothing sounded starts again.
    virtual void resume() {}
};

} // namespace sound
