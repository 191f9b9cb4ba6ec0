/*
 * Runs the board and the panel without a user, for a recorder that drives them step by step.
 * start() loads the settings through the normal startup; after that refusal() tells whether a
 * command can work, perform() clicks it in, and frame() and mix() hand out picture and sound.
 * Scrolling and the clock panels read the one virtual clock, so a picture depends on that clock
 * and not on real time. Messages are returned as text instead of waiting for an answer.
 */
#include "app/recording_session.h"

#include "app/apply_options.h"
#include "app/settings_file_steps.h"
#include "app/settings_file_wiring.h"
#include "app/startup.h"
#include "controls/chimei_ctl.h"
#include "fare/route_load.h"
#include "fare/stepping.h"
#include "paths/file_locations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QStandardPaths>

namespace app {

namespace {

// The clock panels of a recording start at this time of day, so that the
// same script gives the same pictures on any day.
const QTime kRecordingTimeOfDay(9, 0, 0);

// The files of the mirune next to this program.
paths::FileLocations miruneLocations()
{
    const QString beside = QFileInfo(QCoreApplication::applicationFilePath()).dir().filePath(QStringLiteral("mirune"));
    return paths::FileLocations(beside, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

// The player takes ownership of the output; keep is a plain pointer to the same object, valid only
// while the player holds it.
std::unique_ptr<sound::OfflineOutput> makeOutput(sound::OfflineOutput *&keep)
{
    auto output = std::make_unique<sound::OfflineOutput>(sound::AudioFormat{48000, 2});
    keep = output.get();
    return output;
}

} // namespace

// Members are built in the order the class declares them, not the order written here: the clock,
// the model and the player must exist before the tape that is given them, and audio_ must be
// declared before player_, whose initialiser fills it.
RecordingSession::RecordingSession()
    : player_(makeOutput(audio_)),
      boardView_(board_),
      tape_(AnnounceTape::forRecording(model_, player_, paths::voiceFolders(miruneLocations()), clock_)),
      panel_(model_, boardView_, player_)
{
    tape_->attachTo(panel_);
    panel_.setClock(clock_);
    board_.stopNameLine()->setScrollClock([this] { return controls::ScrollTime(clock_.now()); });
    // The clock counts milliseconds, so 3,600,000 shows 10:00:00. The remainder by one day keeps
    // the value within int and starts again at 9:00:00 after 24 hours.
    board_.setTimeSource([this] { return kRecordingTimeOfDay.addMSecs(int(clock_.now().count() % 86400000)); });
    board_.setOperationPanel(&panel_);
    // Nothing in a recording may ask: a quit is never confirmed.
    panel_.setQuitQuestion([](QWidget *) { return false; });
}

// Runs while the board, the panel and the player are all still alive, since members are destroyed
// only after this body.
RecordingSession::~RecordingSession()
{
    runShutdown(board_, panel_, player_);
}

std::optional<QString> RecordingSession::start(const QString &settingsFile)
{
    const QString path = settingsFile.isEmpty() ? miruneLocations().settingsFile() : settingsFile;
    // Only a file named by the caller is checked here; the default path goes on to the load even
    // when nothing is there.
    if (!settingsFile.isEmpty() && !QFileInfo(settingsFile).isFile())
        return QStringLiteral("設定ファイルがありません: %1").arg(settingsFile);
    Backlight backlight;
    backlight.mode = [this] { return panel_.backlightMode(); };
    backlight.apply = [this](int mode) { panel_.Option4_Click(mode); };
    const std::function<void()> setProp = [this, backlight] { SetProp(board_, model_, backlight); };
    SettingsFileWindows windows = settingsFileWindows(panel_, model_, backlight, setProp);
    std::optional<QString> failure;
    // Keeps the message for the caller in place of a box; if several are reported, the last one is
    // returned.
    windows.showError = [&failure](const QString &message) { failure = message; };
    runStartup(board_, panel_, player_, model_, setProp,
               [&] { LoadSettingsFile(board_, model_, path, windows); });
    return failure;
}

// Returns the reason a command cannot be carried out, or nullopt when nothing is known against it.
// Only routes and the tape commands are checked.
std::optional<QString> RecordingSession::refusal(const record::ScriptCommand &command)
{
    switch (command.op) {
    case record::ScriptOp::Route: {
        // The panel's own reader, on a table of its own: the same refusal the
        // reset would show.
        fare::FareTable table;
        // Local like the table, so trying a route leaves the one on the panel as it is.
        fare::RouteState state;
        const fare::RouteLoadResult result = fare::LoadRouteFile(
            table, state, model_.folderInfo().FareDataFolder, command.route, fare::startPosition(command.start));
        if (result.loaded())
            return std::nullopt;
        return QStringLiteral("系統 %1 を読めません: %2").arg(command.route, result.message.trimmed());
    }
    case record::ScriptOp::TapeNext:
    case record::ScriptOp::TapeBack:
    case record::ScriptOp::TapeStop:
        // Only the Open JTalk voice plays through the mixer.
        if (!tape_->TapeAvailable())
            return QStringLiteral("音合の声（Open JTalk と声の Mei など）が入っていないため、音合は録画できません");
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

// A name that matches no button is passed over silently, and click() does nothing on a disabled
// button.
void RecordingSession::press(const QString &name)
{
    if (auto *button = panel_.findChild<QAbstractButton *>(name))
        button->click();
}

// Turns a command into clicks in the order a user would make them. Route "12" with start "3"
// presses CommandButton1_10, _1, _2, CommandButton1_11, _3 and then Command1_1.
void RecordingSession::perform(const record::ScriptCommand &command)
{
    using record::ScriptOp;
    switch (command.op) {
    case ScriptOp::Route:
        // 系統, the digits, 区間, the digits, リセット on the keypad.
        press(QStringLiteral("CommandButton1_10"));
        for (QChar digit : command.route)
            press(QStringLiteral("CommandButton1_%1").arg(digit.digitValue()));
        press(QStringLiteral("CommandButton1_11"));
        for (QChar digit : command.start)
            press(QStringLiteral("CommandButton1_%1").arg(digit.digitValue()));
        press(QStringLiteral("Command1_1"));
        return;
    case ScriptOp::Next:
        press(QStringLiteral("Command2_1"));
        return;
    case ScriptOp::Back:
        press(QStringLiteral("Command2_0"));
        return;
    case ScriptOp::Clear:
        press(QStringLiteral("Check1"));
        return;
    case ScriptOp::LateNight:
        // A click toggles the box, so it is made only when the state differs from the wanted one;
        // repeating the same command changes nothing.
        if (auto *box = panel_.findChild<QCheckBox *>(QStringLiteral("Check2")); box && box->isChecked() != bool(command.value))
            box->click();
        return;
    case ScriptOp::Backlight:
        press(QStringLiteral("Option4_%1").arg(command.value));
        return;
    case ScriptOp::TapeNext:
        press(QStringLiteral("cmdTapeNext"));
        return;
    case ScriptOp::TapeBack:
        press(QStringLiteral("cmdTapeBack"));
        return;
    case ScriptOp::TapeStop:
        press(QStringLiteral("cmdTapeStop"));
        return;
    default:
        return;
    }
}

// The clock panels tick once a second of the recording's clock.
void RecordingSession::tickClockPanels()
{
    // Whole seconds: 1999 ms gives 1 and 2000 ms gives 2, so the frames within one second share a
    // single tick. A jump over several seconds also ticks once.
    const qint64 second = clock_.now().count() / 1000;
    if (second == clockSecond_)
        return;
    // Remembered even when the timer is stopped, so a timer started later in the same second waits
    // for the next one.
    clockSecond_ = second;
    if (board_.clockTimer()->isActive())
        board_.Timer1_Timer();
}

// Scroll and clock panels are brought up to the clock's present time before the grab, so the clock
// has to be moved before this call.
QImage RecordingSession::frame()
{
    board_.stopNameLine()->advanceScroll();
    tickClockPanels();
    // Drawn at the device pixel ratio the recording runs at, not scaled up.
    return board_.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void RecordingSession::mix(float *out, std::size_t frames)
{
    audio_->pull(out, frames);
}

// True as soon as one mixer channel is playing.
bool RecordingSession::soundPlaying()
{
    // The chimes on S1 to S4 and the voice.
    for (int channel = 0; channel < sound::kMixerChannelCount; ++channel)
        if (player_.status(channel).state == sound::ChannelState::Playing)
            return true;
    return false;
}

// Takes one message per call: it closes the active modal dialog and returns its text, or the
// window title when it is not a message box.
std::optional<QString> RecordingSession::takeMessage()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!dialog)
        return std::nullopt;
    const auto *box = qobject_cast<QMessageBox *>(dialog);
    const QString text = box ? box->text() : dialog->windowTitle();
    // The text is read first, as the dialog may not outlive its closing. Rejected ends a waiting
    // exec() without accepting anything.
    dialog->done(QDialog::Rejected);
    return text;
}

// Needs an available voice, at least one entry on the tape and an enabled button, because a click
// on a disabled one would be lost.
bool RecordingSession::tapeReady()
{
    const auto *next = panel_.findChild<QAbstractButton *>(QStringLiteral("cmdTapeNext"));
    return tape_->TapeAvailable() && tape_->tape().GetTapeCount() > 0 && next && next->isEnabled();
}

// CurPos counts from 0, so position 0 is reported as stop 1.
int RecordingSession::currentStop()
{
    return panel_.routeState().CurPos + 1;
}

// Asks the stepping rule itself: when it yields no position forward, this is the last stop.
bool RecordingSession::atLastStop()
{
    return !fare::steppedPosition(panel_.routeState(), fare::StepDirection::Forward);
}

} // namespace app
