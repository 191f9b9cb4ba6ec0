#pragma once
// Ctrl+R on the board and on the operation panel starts and stops a
// recording of the board into the user's videos folder; while it runs the
// panel's title says so with the time recorded, and when it ends the file's
// path is shown.

#include "record/live_recorder.h"

#include <QObject>
#include <QString>
#include <QTimer>

namespace board {
class FareBoard;
}
namespace console {
class FrmCtl;
}
namespace sound {
class SoundPlayer;
}

namespace app {

class LiveRecording : public QObject {
    Q_OBJECT
public:
    LiveRecording(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player);

    void toggle();
    // Finishes a running recording without a message (the program ends).
    void finish();
    bool isRecording() const { return recorder_.isRecording(); }

    // "<videos>/Mirune"; the folder of the recordings.
    static QString folder();
    // "mirune_2026-12-20_15-04-05.mp4" in folder, with "_2", "_3"... when
    // the name is taken.
    static QString newFileName(const QString &folder, const QDateTime &now);

private:
    void showElapsed();
    void ended(const record::LiveRecordingResult &result);

    console::FrmCtl &panel_;
    record::LiveRecorder recorder_;
    QTimer titleTimer_;
    QString title_;
    bool quiet_ = false;
};

} // namespace app
