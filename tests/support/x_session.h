#pragma once
// A private X display for whole-program tests: Xvfb on a display it picks
// itself, openbox as the window manager (moving windows is its job), a
// temporary home folder, and the X tools (xdotool, xprop, ImageMagick's
// import) to drive and watch programs on it. Everything started here is
// stopped when the session ends, and dies with the test process even if that
// is killed.

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

class XSession {
public:
    // Throws std::runtime_error when the server or the window manager does not come up.
    XSession();
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    QString display() const { return display_; }
    QString homeDir() const { return home_.path(); }

    // Starts a program on the display with the session's home; workDir is its current folder.
    QProcess &start(const QString &program, const QStringList &args, const QString &workDir,
                    const QProcessEnvironment &extra = {});
    // Runs an X tool to its end and returns its output; throws when it fails.
    QString run(const QString &tool, const QStringList &args);

    // Polls until the first visible window of this WM_CLASS shows up; with
    // a title pattern, the first visible window whose title matches it.
    QString waitForWindow(const QString &windowClass, std::chrono::milliseconds timeout = 30s,
                          const QString &titlePattern = {});
    // Position and size of a window on the screen.
    QRect geometry(const QString &window);
    QImage screenshot();
    QSize screenSize() const { return {1024, 768}; }

    void mouseMove(QPoint to);
    void mouseDown(int button);
    void mouseUp(int button);

private:
    QProcess &spawn(const QString &program, const QStringList &args, const QString &workDir,
                    const QProcessEnvironment &env);
    QProcessEnvironment environment() const;
    void startServer();
    // What became of each program started on the display after the window
    // manager: still running, or its exit and the end of what it printed.
    QString programsReport();
    // An empty text when openbox manages the screen, otherwise what went wrong.
    QString startWindowManager();
    void stopAll();

    QTemporaryDir home_;
    QString display_;
    std::vector<std::unique_ptr<QProcess>> processes_;
    size_t firstProgram_ = 0;  // processes_ from here on are the started programs
};

// A copy of the built mirune in dir/bin, with the build's data folders
// (sounds, demo routes, plug-ins) linked beside it, so that it runs as the
// built one does. Its settings file stays in dir/bin: a settings file left in
// the build tree (by the run command, or another run's quit) never reaches
// it, and its own quit reaches no other run. Returns the path of the copy,
// or an empty text when it cannot be made.
QString privateMirune(const QTemporaryDir &dir);

// Calls check every few milliseconds until it returns true or time runs out.
bool pollUntil(const std::function<bool()> &check, std::chrono::milliseconds timeout);

} // namespace e2e
