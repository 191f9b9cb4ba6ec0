#pragma once
// The setup whole-program tests share: the real mirune, a private copy of it
// on the session's display, started in a working folder of its own with the
// demo route 1 beside it, and the board and the operation panel found by
// their captions; with the pointer and key moves made inside a window.

#include "x_session.h"

#include <QTemporaryDir>

namespace e2e {

class MiruneRun {
public:
    explicit MiruneRun(XSession &x) : x_(x) {}

    // Starts the copy with extra environment; throws std::runtime_error when
    // it cannot be made or its windows do not show.
    void start(const QProcessEnvironment &extra = {});

    QProcess &program() { return *program_; }
    const QString &board() const { return board_; }
    const QString &panel() const { return panel_; }
    QTemporaryDir &workDir() { return workDir_; }
    // Where the copy keeps its settings file.
    QString settingsFile() const;

    // Window-relative: the position xdotool reports for a decorated window
    // is off by the decoration, its own pointer motion is not.
    void moveIn(const QString &window, QPoint at);
    void clickIn(const QString &window, QPoint at, int button = 1);
    // Where a window-relative point is on the screen.
    QPoint screenPointIn(const QString &window, QPoint at);
    // Keys to a window, activated first.
    void keysTo(const QString &window, const QString &keys);
    void pause(double seconds = 0.3);
    // Whether a window with this title is on the screen.
    bool windowShown(const QString &title);
    // The whole screen into the build tree's e2e folder, to look at.
    void saveScreen(const QString &name);

private:
    XSession &x_;
    QTemporaryDir workDir_;
    QProcess *program_ = nullptr;
    QString board_, panel_;
};

} // namespace e2e
