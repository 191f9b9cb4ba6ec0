#pragma once
// The board window as the operation panel sees it.

#include "console/board_view.h"

#include <QtGlobal>

namespace board {
class FareBoard;
}

namespace app {

class BoardViewAdapter : public console::BoardView {
public:
    explicit BoardViewAdapter(board::FareBoard &board) : board_(board) {}

    QWidget *window() override;
    void setCaption(const QString &caption) override;
    void showDisplay(const fare::DisplayData &data) override;
    void lampTestOn(const QString &message) override;
    void lampTestOff() override;
    void setCleared(bool cleared) override;
    void rewriteStopName(const QString &name) override;
    void setScrollTiming(qint16 speed, qint32 startWait) override;
    void setPicture(const QImage &picture) override;
    QImage builtInPicture(int mode) override;
    void setSeiriNumColor(quint32 colorRef) override;

private:
    board::FareBoard &board_;
    // The line's prefix mode while the lamp test's message is shown.
    qint16 savedTsugiwaMode_ = 0;
};

} // namespace app
