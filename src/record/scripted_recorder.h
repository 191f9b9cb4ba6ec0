#pragma once
// A recording that owns the time: for each frame it takes the board's
// picture and exactly one frame's share of the mixer's samples, hands both
// to the encoder, then moves the virtual clock on by one frame and lets
// whatever is due happen. Commands run between frames; one that waits inside
// (the lamp test, a synchronous sound) waits on the same clock, so every
// pause and sound takes its real length in the video and none in wall time.
// The same commands and settings give the same file, byte for byte.

#include "record/recorded_run.h"
#include "record/recording_script.h"
#include "timing/clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QEventLoop;
class QTimer;

namespace record {

class VideoEncoder;

// Where the commands come from: a script's lines, or the steps of a drive
// over a whole route that look at the board as they go.
using CommandSource = std::function<std::optional<ScriptCommand>(RecordedRun &run)>;

CommandSource scriptSource(std::vector<ScriptCommand> commands);
// Reset at start, then at each stop: the tape's 送り when an announcement
// file is loaded, its sound to the end, a hold, データ送り; until the last
// stop, which is held too.
CommandSource driveSource(const QString &route, const QString &start);

struct RecordingSettings {
    QString path;
    int fps = 30;
    int sampleRate = 48000;
};

class ScriptedRecorder : public QObject {
    Q_OBJECT
public:
    ScriptedRecorder(RecordedRun &run, timing::VirtualClock &clock, RecordingSettings settings);

    // Runs the commands to their end and writes the file. False, with
    // errorString(), when a command was refused or the file could not be
    // written; then no file is left under the path.
    bool record(CommandSource source);
    // Checks every command of a script before anything is written.
    std::optional<QString> refusal(const std::vector<ScriptCommand> &commands);

    QString errorString() const { return error_; }
    qint64 frames() const { return frame_; }

private:
    void tick(VideoEncoder &encoder);
    bool writeFrame(VideoEncoder &encoder);
    void startCommands();
    bool ready();
    void stop(const QString &error);

    RecordedRun &run_;
    timing::VirtualClock &clock_;
    RecordingSettings settings_;
    CommandSource source_;
    QEventLoop *loop_ = nullptr;
    QTimer *pump_ = nullptr;
    std::vector<float> sound_;
    qint64 frame_ = 0;
    timing::Time waitUntil_{0};
    timing::Time soundDeadline_{-1}; // while a wait-sound runs
    bool busy_ = false;           // a command has been handed over and not ended
    bool commandWaiting_ = false; // handed over and not started
    bool sourceDone_ = false;
    bool stopped_ = false;
    QString error_;
};

} // namespace record
