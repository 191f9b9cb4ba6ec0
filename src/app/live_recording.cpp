/*
 * Records the board to an MP4 file while the program is in use, switched by Ctrl+R in either
 * window. toggle starts recorder_ under an unused file name or stops it, and the recorder's
 * finished signal leads to ended, which restores the panel's title and reports the result.
 * Meanwhile titleTimer_ keeps the elapsed time in that title. finish stops the recording without a
 * closing message.
 */
#include "app/live_recording.h"

#include "board/fare_board.h"
#include "console/frm_ctl.h"
#include "helperlib/file_error_text.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QShortcut>
#include <QStandardPaths>

#include <cerrno>

namespace app {

namespace {

constexpr int kFps = 30;

// Whole seconds, rounded down: 61500 ms gives 01:01. Minutes run on past an hour, so 3600000 ms
// gives 60:00.
QString elapsedText(qint64 ms)
{
    const qint64 seconds = ms / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// The grab function keeps a reference to board, so the board must outlive the recorder.
LiveRecording::LiveRecording(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player)
    : panel_(panel),
      recorder_([&board] { return board.grab().toImage(); }, player)
{
    for (QWidget *window : {static_cast<QWidget *>(&board), static_cast<QWidget *>(&panel)}) {
        // A window shortcut works only in its own window, so the board and the panel each get one,
        // owned by that window.
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_R), window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, &LiveRecording::toggle);
    }
    titleTimer_.setInterval(500);
    titleTimer_.setTimerType(Qt::PreciseTimer);
    connect(&titleTimer_, &QTimer::timeout, this, &LiveRecording::showElapsed);
    connect(&recorder_, &record::LiveRecorder::finished, this, &LiveRecording::ended);
}

QString LiveRecording::folder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::MoviesLocation)).filePath(QStringLiteral("Mirune"));
}

QString LiveRecording::newFileName(const QString &folder, const QDateTime &now)
{
    const QString stem = QStringLiteral("mirune_") + now.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString name = stem + QStringLiteral(".mp4");
    // Where the plain name is taken, _2 is tried, then _3 and so on, so a second recording begun
    // within the same second does not replace the first.
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name)); ++n)
        name = QStringLiteral("%1_%2.mp4").arg(stem).arg(n);
    return QDir(folder).filePath(name);
}

void LiveRecording::toggle()
{
    if (recorder_.isRecording()) {
        recorder_.stop();
        return;
    }
    const QString where = folder();
    QString error;
    // mkpath returns only a bool; clearing errno keeps an older error out of the message.
    errno = 0;
    if (!QDir().mkpath(where)) {
        error = QStringLiteral("録画のフォルダーを作れません: %1（%2）").arg(where, helperlib::osErrorText(errno));
    } else if (recorder_.start(newFileName(where, QDateTime::currentDateTime()), kFps, &error)) {
        // Kept before showElapsed changes the title: each update is built from title_, so the
        // recording marks do not pile up, and ended puts it back.
        title_ = panel_.windowTitle();
        showElapsed();
        titleTimer_.start();
        return;
    }
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), error, QMessageBox::Ok, &panel_);
    box.exec();
}

void LiveRecording::finish()
{
    // Set before stop(), so that ended finds it even if finished is emitted during the call. It is
    // not cleared again.
    quiet_ = true;
    recorder_.stop();
}

void LiveRecording::showElapsed()
{
    panel_.setWindowTitle(QStringLiteral("%1 ● 録画中 %2").arg(title_, elapsedText(recorder_.elapsedMs())));
}

void LiveRecording::ended(const record::LiveRecordingResult &result)
{
    // Stopped before the title is restored, or a later tick would put the recording mark back.
    titleTimer_.stop();
    panel_.setWindowTitle(title_);
    if (quiet_)
        return;
    QString text = result.ok ? QStringLiteral("録画を保存しました。\n%1").arg(QDir::toNativeSeparators(result.path))
                             : QStringLiteral("録画できませんでした。\n%1").arg(result.error);
    if (result.ok && result.droppedFrames > 0)
        text += QStringLiteral("\n（書き込みが追いつかなかった %1 コマは前のコマで補いました）").arg(result.droppedFrames);
    // Not modal: the board goes on while the message stands.
    auto *box = new QMessageBox(result.ok ? QMessageBox::Information : QMessageBox::Warning,
                                QApplication::applicationDisplayName(), text, QMessageBox::Ok, &panel_);
    box->setObjectName(QStringLiteral("recordingEndedBox"));
    // The box outlives this call and no pointer to it is kept, so it deletes itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

} // namespace app
