/*
 * Starts a private copy of the program in a temporary folder and drives it from outside, as a user
 * would, through xdotool on the session's display. start() comes first: it fills in the process
 * and the two window ids that the accessors hand out. The pointer methods all go through moveIn(),
 * so their points are relative to a window.
 */
#include "mirune_run.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <stdexcept>

namespace e2e {

void MiruneRun::start(const QProcessEnvironment &extra)
{
    if (!workDir_.isValid())
        throw std::runtime_error("no working folder");
    const QString bin = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/bin");
    // The empty fare data folder of a first run is the working folder.
    if (!QFile::copy(bin + QStringLiteral("/demo/1.hy3"), workDir_.filePath(QStringLiteral("1.hy3"))))
        throw std::runtime_error("cannot copy the demo route");
    const QString exe = privateMirune(workDir_);
    if (exe.isEmpty())
        throw std::runtime_error("cannot make a copy of mirune");
    // The session holds the process; only its address is kept here, so the session must outlive
    // this object.
    program_ = &x_.start(exe, {}, workDir_.path(), extra);
    // Both windows belong to one program, so the caption tells them apart.
    board_ = x_.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("ミルネ盤"));
    panel_ = x_.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("集中操作盤"));
}

QString MiruneRun::settingsFile() const
{
    return workDir_.filePath(QStringLiteral("bin/mirune.in4"));
}

void MiruneRun::moveIn(const QString &window, QPoint at)
{
    x_.run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QStringLiteral("--window"), window,
                                       QString::number(at.x()), QString::number(at.y())});
}

void MiruneRun::clickIn(const QString &window, QPoint at, int button)
{
    // Button events carry no position and land wherever the pointer is, so the move has to come
    // first.
    moveIn(window, at);
    x_.mouseDown(button);
    x_.mouseUp(button);
}

QPoint MiruneRun::screenPointIn(const QString &window, QPoint at)
{
    moveIn(window, at);
    const QString where = x_.run(QStringLiteral("xdotool"), {QStringLiteral("getmouselocation")});
    static const QRegularExpression pattern(QStringLiteral(R"(x:(\d+) y:(\d+))"));
    const auto match = pattern.match(where);
    // (-1, -1) means that no position could be read from the answer.
    return match.hasMatch() ? QPoint(match.captured(1).toInt(), match.captured(2).toInt()) : QPoint(-1, -1);
}

void MiruneRun::keysTo(const QString &window, const QString &keys)
{
    // --sync waits until the window is active; without it the keys could go to the window that had
    // the focus before.
    x_.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
                                       QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

void MiruneRun::pause(double seconds)
{
    x_.run(QStringLiteral("xdotool"), {QStringLiteral("sleep"), QString::number(seconds)});
}

bool MiruneRun::windowShown(const QString &title)
{
    try {
        // xdotool takes the title as a regular expression, so part of a caption matches too.
        return !x_.run(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
                    .trimmed()
                    .isEmpty();
    } catch (const std::exception &) {
        return false;  // xdotool fails when it finds none
    }
}

void MiruneRun::saveScreen(const QString &name)
{
    const QString dir = qEnvironmentVariable("MIRUNE_BINARY_DIR") + QStringLiteral("/e2e");
    QDir().mkpath(dir);
    x_.screenshot().save(dir + u'/' + name);
}

} // namespace e2e
