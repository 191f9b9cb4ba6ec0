#include "record/scripted_recorder.h"

#include "record/video_encoder.h"

#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <memory>

namespace record {

namespace {

// How long a drive holds the board at each stop once its sound has ended.
constexpr std::chrono::milliseconds kHoldAtStop{3000};

ScriptCommand command(ScriptOp op, std::chrono::milliseconds duration = {})
{
    ScriptCommand c;
    c.op = op;
    c.duration = duration;
    return c;
}

// The steps of a drive, decided stop by stop from what the board shows.
class Drive {
public:
    Drive(QString route, QString start) : route_(std::move(route)), start_(std::move(start)) {}

    std::optional<ScriptCommand> next(RecordedRun &run)
    {
        if (queue_.empty())
            plan(run);
        if (queue_.empty())
            return std::nullopt;
        ScriptCommand c = queue_.front();
        queue_.pop_front();
        return c;
    }

private:
    enum class Stage { Reset, AtStop, Leave, Done };

    void plan(RecordedRun &run)
    {
        switch (stage_) {
        case Stage::Reset: {
            ScriptCommand reset = command(ScriptOp::Route);
            reset.route = route_;
            reset.start = start_;
            queue_ = {reset, command(ScriptOp::WaitSound)};
            stage_ = Stage::AtStop;
            return;
        }
        case Stage::AtStop:
            stopSeen_ = run.currentStop();
            if (run.tapeReady())
                queue_ = {command(ScriptOp::TapeNext), command(ScriptOp::WaitSound)};
            queue_.push_back(command(ScriptOp::Wait, kHoldAtStop));
            stage_ = Stage::Leave;
            return;
        case Stage::Leave:
            if (run.atLastStop()) {
                stage_ = Stage::Done;
                return;
            }
            // An announcement that stepped the board has left the stop already.
            if (run.currentStop() == stopSeen_)
                queue_ = {command(ScriptOp::Next), command(ScriptOp::WaitSound)};
            stage_ = Stage::AtStop;
            if (queue_.empty())
                plan(run);
            return;
        case Stage::Done:
            return;
        }
    }

    QString route_;
    QString start_;
    Stage stage_ = Stage::Reset;
    int stopSeen_ = 0;
    std::deque<ScriptCommand> queue_;
};

} // namespace

CommandSource scriptSource(std::vector<ScriptCommand> commands)
{
    auto list = std::make_shared<std::vector<ScriptCommand>>(std::move(commands));
    auto next = std::make_shared<std::size_t>(0);
    return [list, next](RecordedRun &) -> std::optional<ScriptCommand> {
        if (*next >= list->size())
            return std::nullopt;
        return (*list)[(*next)++];
    };
}

CommandSource driveSource(const QString &route, const QString &start)
{
    auto drive = std::make_shared<Drive>(route, start);
    return [drive](RecordedRun &run) { return drive->next(run); };
}

ScriptedRecorder::ScriptedRecorder(RecordedRun &run, timing::VirtualClock &clock, RecordingSettings settings)
    : run_(run), clock_(clock), settings_(std::move(settings))
{
}

std::optional<QString> ScriptedRecorder::refusal(const std::vector<ScriptCommand> &commands)
{
    for (const ScriptCommand &c : commands)
        if (const std::optional<QString> why = run_.refusal(c))
            return QStringLiteral("%1 行目: %2").arg(c.line).arg(*why);
    return std::nullopt;
}

bool ScriptedRecorder::record(CommandSource source)
{
    source_ = std::move(source);
    VideoEncoder encoder;
    const QImage first = run_.frame();
    if (!encoder.open(settings_.path, first.width(), first.height(), settings_.fps, settings_.sampleRate)) {
        error_ = encoder.errorString();
        return false;
    }
    QEventLoop loop;
    loop_ = &loop;
    // Frames come from a timer that fires as often as the loop turns, also
    // while a command waits in a loop of its own (a posted event would not
    // be delivered inside every such loop).
    QTimer pump;
    connect(&pump, &QTimer::timeout, this, [this, &encoder] { tick(encoder); });
    pump_ = &pump;
    pump.start(0);
    loop.exec();
    pump_ = nullptr;
    loop_ = nullptr;
    if (stopped_) {
        encoder.abandon();
        return false;
    }
    if (!encoder.close()) {
        error_ = encoder.errorString();
        return false;
    }
    return true;
}

void ScriptedRecorder::tick(VideoEncoder &encoder)
{
    // A command handed over runs before the next frame, whichever event the
    // loop takes first: commands and frames keep one order every run.
    if (commandWaiting_)
        return;
    if (!writeFrame(encoder))
        stop(encoder.errorString());
    ++frame_;
    clock_.advanceTo(timing::Time(frame_ * 1000 / settings_.fps));
    if (const std::optional<QString> message = run_.takeMessage())
        stop(message->trimmed());
    if (!stopped_)
        startCommands();
    // A stopped run still lets the command in progress come to its end.
    const bool finished = stopped_ ? !busy_ : (sourceDone_ && !busy_ && ready());
    if (finished) {
        pump_->stop();
        loop_->quit();
    }
}

// The picture at the frame's time and the samples that play during it.
bool ScriptedRecorder::writeFrame(VideoEncoder &encoder)
{
    const qint64 rate = settings_.sampleRate;
    const auto samples = std::size_t((frame_ + 1) * rate / settings_.fps - frame_ * rate / settings_.fps);
    sound_.resize(samples * 2);
    run_.mix(sound_.data(), samples);
    if (stopped_)
        return true;
    return encoder.addFrame(run_.frame()) && encoder.addAudio(sound_.data(), samples);
}

void ScriptedRecorder::startCommands()
{
    while (!busy_ && !sourceDone_ && ready()) {
        std::optional<ScriptCommand> next = source_(run_);
        if (!next) {
            sourceDone_ = true;
            return;
        }
        switch (next->op) {
        case ScriptOp::Wait:
            waitUntil_ = clock_.now() + next->duration;
            break;
        case ScriptOp::WaitSound:
            soundDeadline_ = clock_.now() + kLongestWait;
            break;
        default:
            busy_ = true;
            commandWaiting_ = true;
            QMetaObject::invokeMethod(
                this,
                [this, c = *next] {
                    commandWaiting_ = false;
                    run_.perform(c);
                    busy_ = false;
                },
                Qt::QueuedConnection);
        }
    }
}

bool ScriptedRecorder::ready()
{
    if (clock_.now() < waitUntil_)
        return false;
    if (soundDeadline_ >= timing::Time(0)) {
        if (run_.soundPlaying() && clock_.now() < soundDeadline_)
            return false;
        soundDeadline_ = timing::Time(-1);
    }
    return true;
}

void ScriptedRecorder::stop(const QString &error)
{
    if (stopped_)
        return;
    stopped_ = true;
    error_ = error;
}

} // namespace record
