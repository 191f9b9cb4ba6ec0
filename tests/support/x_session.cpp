/*
 * Runs a private X server, a window manager and the tested programs as child processes, and turns
 * X command-line tools into calls that return values or throw. The server comes first, because its
 * display number goes into the environment that environment() builds for whatever starts later.
 * Long-lived children go through spawn() into processes_ in starting order, while short tool runs
 * stay local to their method. Waiting is done by polling and by QProcess's blocking waits, so no
 * Qt event loop has to run. A step that cannot go on throws through fail(), but pollUntil() and
 * privateMirune() report failure in their result.
 */
#include "x_session.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>

#include <csignal>
#include <stdexcept>
#include <sys/prctl.h>

namespace e2e {

namespace {

// Limits one program start or one tool run. A poll cannot interrupt its check, so a hanging tool
// can stretch the poll around it by up to this long.
constexpr int ToolTimeoutMs = 20000;

[[noreturn]] void fail(const QString &what)
{
    throw std::runtime_error(what.toStdString());
}

} // namespace

// The check runs before the clock is looked at, so it is called at least once, even with a zero
// timeout. It must be cheap to repeat, and whatever it last stored through its captures stays for
// the caller.
bool pollUntil(const std::function<bool()> &check, std::chrono::milliseconds timeout)
{
    QElapsedTimer clock;
    clock.start();
    while (!check()) {
        if (clock.elapsed() > timeout.count())
            return false;
        QThread::msleep(20);
    }
    return true;
}

// Only a window manager failure is retried; a server that does not start throws out of
// startServer() at once. A throw from here skips the destructor, and the members then clean up:
// each QProcess kills its child when destroyed.
XSession::XSession()
{
    if (!home_.isValid())
        fail(QStringLiteral("cannot create a temporary home folder"));
    // XDG_RUNTIME_DIR points here, and that folder must be open to its owner alone, hence the
    // permissions set next.
    QDir(home_.path()).mkdir(QStringLiteral("runtime"));
    QFile::setPermissions(home_.filePath(QStringLiteral("runtime")), QFileDevice::ReadOwner
                          | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Should openbox still fail to claim a new server's screen, a fresh server
    // and window manager get another chance.
    constexpr int Attempts = 3;
    QString reasons;
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        startServer();
        const QString problem = startWindowManager();
        if (problem.isEmpty()) {
            // Marks where the tested programs begin. With the server and one openbox this is 2; if
            // openbox had to be started again it is 3, because the ended one stays in the list.
            firstProgram_ = processes_.size();
            return;
        }
        reasons += QStringLiteral("\nattempt %1: %2").arg(attempt).arg(problem);
        qWarning("X session, attempt %d: %s", attempt, qPrintable(problem));
        // Empties processes_ and display_ too, so that the next attempt starts with a new server
        // and its new number.
        stopAll();
    }
    fail(QStringLiteral("no window manager took over the X server:") + reasons);
}

XSession::~XSession()
{
    stopAll();
}

void XSession::stopAll()
{
    // The programs first, the window manager next, the server last.
    for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
        QProcess &process = **it;
        // Without an event loop this state can lag behind, so a child that already ended may still
        // go through terminate(); the wait below then notices its end.
        if (process.state() == QProcess::NotRunning)
            continue;
        process.terminate();
        // A program gets three seconds to quit by itself before it is killed. The second wait
        // collects the killed child before its QProcess is destroyed.
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
    // Destroys the QProcess objects, so references handed out by start() end here.
    processes_.clear();
    display_.clear();
}

// Starts from the caller's environment and replaces what would lead a program to the user's own
// files or screen.
QProcessEnvironment XSession::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home_.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home_.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home_.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The server itself is started before a number is known; until then DISPLAY is left as the
    // caller has it.
    if (!display_.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display_);
    return env;
}

// The session owns the process, and the returned reference lasts until stopAll(). Later starts do
// not disturb it: when processes_ grows, it moves the pointers and not the QProcess objects.
QProcess &XSession::spawn(const QString &program, const QStringList &args, const QString &workDir,
                          const QProcessEnvironment &env)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program);
    process->setArguments(args);
    process->setWorkingDirectory(workDir);
    process->setProcessEnvironment(env);
    // Whatever ends the test, nothing it started outlives it.
    process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process->start();
    if (!process->waitForStarted(ToolTimeoutMs))
        fail(QStringLiteral("cannot start %1: %2").arg(program, process->errorString()));
    // Stored only after a successful start; when fail() throws above, the local pointer destroys
    // the process.
    processes_.push_back(std::move(process));
    return *processes_.back();
}

void XSession::startServer()
{
    // -displayfd 1: the server picks a free display and writes its number to stdout.
    QProcess &server = spawn(QStringLiteral("Xvfb"),
                             {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                              QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-br"),
                              // Without -noreset the server starts over whenever its
                              // last client leaves, and drops openbox if it is just
                              // connecting as a probe disconnects.
                              QStringLiteral("-noreset"),
                              QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                             home_.path(), environment());
    QByteArray number;
    // The number may arrive in pieces, so only the line break proves it complete: "1" followed by
    // "2\n" is display 12, not 1. A server that has ended stops the poll as well, which saves
    // waiting out the 30 seconds.
    const bool ready = pollUntil([&] {
        server.waitForReadyRead(50);
        number += server.readAllStandardOutput();
        return number.contains('\n') || server.state() == QProcess::NotRunning;
    }, 30s);
    number = number.trimmed();
    if (!ready || number.isEmpty())
        fail(QStringLiteral("Xvfb did not report a display: %1")
                 .arg(QString::fromLocal8Bit(server.readAllStandardError())));
    // The output "99\n" is trimmed to "99" and gives ":99". From here on environment() sends
    // programs to this display.
    display_ = QStringLiteral(":") + QString::fromLatin1(number);
}

QString XSession::startWindowManager()
{
    const QStringList args{QStringLiteral("--sm-disable")};
    // A pointer, because the poll below turns it to the new process when openbox has to be started
    // again.
    QProcess *wm = &spawn(QStringLiteral("openbox"), args, home_.path(), environment());
    QString exits;
    QString lastProbe;
    // openbox announces itself on the root window once it manages the screen.
    // On a loaded machine it can give up before the new server answers; then
    // it is started again.
    const bool ready = pollUntil([&] {
        // No event loop runs here, so ask the process directly whether it ended.
        if (wm->state() == QProcess::NotRunning || wm->waitForFinished(0)) {
            // Collected over all restarts, so that the final message shows what each ended openbox
            // printed.
            exits += QString::fromLocal8Bit(wm->readAllStandardError());
            qWarning("openbox ended (exit code %d) before it managed the screen; starting it again: %s",
                     wm->exitCode(), qPrintable(exits));
            wm = &spawn(QStringLiteral("openbox"), args, home_.path(), environment());
        }
        QProcess probe;
        probe.setProcessEnvironment(environment());
        probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
        probe.waitForFinished(ToolTimeoutMs);
        const QByteArray out = probe.readAllStandardOutput();
        lastProbe = QString::fromLocal8Bit(out + probe.readAllStandardError());
        // The exit code is not enough, since xprop also ends with 0 when the root window lacks the
        // property. Only a set property is printed with a "window id".
        return probe.exitCode() == 0 && out.contains("window id");
    }, 20s);
    if (ready)
        return {};
    return QStringLiteral("openbox did not take over display %1; it said: %2; xprop said: %3")
        .arg(display_, exits + QString::fromLocal8Bit(wm->readAllStandardError()), lastProbe);
}

// The entries of extra go in last and win over the session's own, HOME and DISPLAY included.
QProcess &XSession::start(const QString &program, const QStringList &args, const QString &workDir,
                          const QProcessEnvironment &extra)
{
    QProcessEnvironment env = environment();
    for (const QString &key : extra.keys())
        env.insert(key, extra.value(key));
    return spawn(program, args, workDir, env);
}

// A tool that cannot be started, runs too long, crashes or returns a code other than 0 throws. The
// arguments reach the tool as a list, with no shell between, so they need no quoting.
QString XSession::run(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, args);
    if (!process.waitForFinished(ToolTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        fail(QStringLiteral("%1 %2 failed: %3")
                 .arg(tool, args.join(u' '), QString::fromLocal8Bit(process.readAllStandardError())));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString XSession::waitForWindow(const QString &windowClass, std::chrono::milliseconds timeout,
                                const QString &titlePattern)
{
    QStringList args{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--class"),
                     windowClass};
    // xdotool matches one pattern against the chosen properties, so a title
    // is looked for among the windows of the session (only ours are there).
    if (!titlePattern.isEmpty())
        args = QStringList{QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                           titlePattern};
    QString window;
    pollUntil([&] {
        QProcess search;
        search.setProcessEnvironment(environment());
        search.start(QStringLiteral("xdotool"), args);
        search.waitForFinished(ToolTimeoutMs);
        // xdotool prints one window id per line and nothing while there is no match. The first
        // line is kept as text, the form in which geometry() passes it back to xdotool.
        window = QString::fromLatin1(search.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
        return !window.isEmpty();
    }, timeout);
    // Asks for the id instead of the poll's result; both say the same, as the poll ends early only
    // with an id.
    if (window.isEmpty())
        fail(QStringLiteral("no window of class %1 appeared%2").arg(windowClass, programsReport()));
    return window;
}

// Reading the output here takes it out of the QProcess, so a second report would no longer contain
// it.
QString XSession::programsReport()
{
    QString report;
    for (size_t i = firstProgram_; i < processes_.size(); ++i) {
        QProcess &process = *processes_[i];
        report += QStringLiteral("; %1 ").arg(process.program());
        // Without an event loop, a program that ended is noticed here.
        process.waitForFinished(0);
        if (process.state() != QProcess::NotRunning) {
            report += QStringLiteral("is still running");
            continue;
        }
        report += process.exitStatus() == QProcess::CrashExit
                      ? QStringLiteral("was killed")
                      : QStringLiteral("ended with %1").arg(process.exitCode());
        // Standard output comes before standard error, and only the last 2000 bytes of the two
        // together are kept.
        const QByteArray said = (process.readAllStandardOutput() + process.readAllStandardError()).right(2000);
        if (!said.isEmpty())
            report += QStringLiteral(", saying: ") + QString::fromLocal8Bit(said);
    }
    return report;
}

QRect XSession::geometry(const QString &window)
{
    const QString text = run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
    // Position and size stand on separate lines, so the dot has to match line breaks too.
    // "Position: 100,50 (screen: 0)" followed by "Geometry: 640x480" gives QRect(100, 50, 640,
    // 480). The minus signs allow for a window that reaches past the left or top edge.
    static const QRegularExpression pattern(
        QStringLiteral(R"(Position:\s*(-?\d+),(-?\d+).*Geometry:\s*(\d+)x(\d+))"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        fail(QStringLiteral("unexpected window geometry: %1").arg(text));
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
            match.captured(4).toInt()};
}

QImage XSession::screenshot()
{
    // The picture of the whole root window comes through standard output, so no file is left
    // behind.
    QProcess import;
    import.setProcessEnvironment(environment());
    import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    if (!import.waitForFinished(ToolTimeoutMs) || import.exitCode() != 0)
        fail(QStringLiteral("import failed: %1").arg(QString::fromLocal8Bit(import.readAllStandardError())));
    QImage shot = QImage::fromData(import.readAllStandardOutput(), "PNG");
    if (shot.isNull())
        fail(QStringLiteral("import gave no picture"));
    // One fixed pixel format, whatever kind of PNG import chose, lets tests compare pixels
    // directly.
    return shot.convertToFormat(QImage::Format_RGB32);
}

// Moves to a position on the screen, not within a window; add the window's geometry() to reach a
// point inside it.
void XSession::mouseMove(QPoint to)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y())});
}

// Presses at the pointer's current place and leaves the button down until mouseUp(), so a
// mouseMove() between them drags.
void XSession::mouseDown(int button)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QString::number(button)});
}

void XSession::mouseUp(int button)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QString::number(button)});
}

// Works once per folder, because QFile::copy() does not replace an existing file and a second call
// returns an empty text.
QString privateMirune(const QTemporaryDir &dir)
{
    const QString built = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin");
    const QString bin = dir.filePath(QStringLiteral("bin"));
    if (!QDir().mkpath(bin) || !QFile::copy(built + QStringLiteral("/mirune"), bin + QStringLiteral("/mirune")))
        return {};
    // These are links, not copies: anything written into them lands in the build's folders.
    for (const char *folder : {"sounds", "demo", "plugins"})
        if (!QFile::link(built + u'/' + QLatin1String(folder), bin + u'/' + QLatin1String(folder)))
            return {};
    return bin + QStringLiteral("/mirune");
}

} // namespace e2e
