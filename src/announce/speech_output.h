#pragma once
// Where rendered speech is played: a voice channel of the program's own
// sound mixer, so that speech and chimes come out of one stream, "■" closes
// the channel and a new text replaces the old one on it.

#include "announce/speech_wave.h"

#include <memory>

namespace announce {

class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Starts speech from its beginning, cutting off what was playing.
    virtual void play(std::shared_ptr<const SpeechSamples> speech) = 0;
    virtual void stop() = 0;
    virtual bool playing() const = 0;
};

} // namespace announce
