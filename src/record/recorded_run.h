#pragma once
// The board and its operation panel as a recording sees them: what the
// script's commands press, the picture of the board and the sound of the
// mixer. The composition root supplies the real windows; the recorder knows
// nothing of them.

#include "record/recording_script.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <optional>

namespace record {

class RecordedRun {
public:
    virtual ~RecordedRun() = default;
    // Why the command cannot run (a route that does not exist), asked for
    // every command before anything is written; nothing when it can.
    virtual std::optional<QString> refusal(const ScriptCommand &command) = 0;
    // Presses what the command names. May wait inside (the lamp test, a
    // synchronous sound) while the recorder goes on advancing the clock.
    virtual void perform(const ScriptCommand &command) = 0;
    // The board as it looks now.
    virtual QImage frame() = 0;
    // The next frames of the mixer, interleaved stereo float.
    virtual void mix(float *out, std::size_t frames) = 0;
    virtual bool soundPlaying() = 0;
    // A message box the run has opened (a refused route, a damaged file):
    // its text, once; the box is closed.
    virtual std::optional<QString> takeMessage() = 0;
    // For a whole-route drive: the stop the board shows (1-based), whether
    // データ送り has nowhere left to go, and whether the tape holds an
    // announcement file it can speak.
    virtual int currentStop() = 0;
    virtual bool atLastStop() = 0;
    virtual bool tapeReady() = 0;
};

} // namespace record
