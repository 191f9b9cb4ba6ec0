#pragma once
// One text turned into samples by the open_jtalk program: started with an
// argument list (no shell), the text written to its standard input (never
// on the command line, where a leading '-' would read as an option), the
// wave written to a temporary file of our own and read back whole. Runs on
// a worker thread; nothing here touches a widget.

#include "announce/open_jtalk_setup.h"
#include "announce/speech_wave.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

namespace announce {

// How a text is spoken: the voice file and the user's levels, as the voice
// settings keep them (rate and pitch -1 to 1, volume 0 to 1).
struct SpeechStyle {
    QString voicePath;
    double rate = 0.0;
    double pitch = 0.0;
    double volume = 0.8;
    bool operator==(const SpeechStyle &) const = default;
};

// A render that has not ended after this long is given up.
inline constexpr int kRenderTimeoutMs = 5000;

// The program's options for style, writing the wave to wavePath: speed -r
// from 0.5 to 2 (twice as fast per step of 1), -fm up to six half-tones up
// or down, -g the volume in dB (1 is the voice's own loudness). The voice's
// own all-pass constant is kept.
QStringList openJTalkArguments(const OpenJTalkSetup &setup, const SpeechStyle &style, const QString &wavePath);

struct RenderOutcome {
    std::shared_ptr<const sound::Pcm16Mono> speech; // null when the render failed
    QString error;                               // why, in Japanese, for the log
};

// Renders text (made safe with speechText() first; an empty text gives
// empty speech without starting the program). Fails when the program does
// not start, exits with an error, writes no readable wave, takes longer than
// timeoutMs, or cancel becomes true; the program is killed then.
RenderOutcome renderSpeech(const OpenJTalkSetup &setup, const SpeechStyle &style, const QString &text,
                           int timeoutMs = kRenderTimeoutMs, const std::atomic<bool> *cancel = nullptr);

} // namespace announce
