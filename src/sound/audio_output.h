#pragma once
// Where the mixer's frames go: a sound device that pulls them from its own
// thread.
#include "audio_format.h"

namespace sound {

class Mixer;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the output, sets the mixer's format and starts pulling frames
    // from it. False when no output could be opened.
    virtual bool open(Mixer &mixer) = 0;
};

} // namespace sound
