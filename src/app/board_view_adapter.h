#pragma once
// The board window as the operation panel sees it.

#include "console/board_view.h"

namespace board {
class FareBoard;
}

namespace app {

class BoardViewAdapter : public console::BoardView {
public:
    explicit BoardViewAdapter(board::FareBoard &board) : board_(board) {}

    QWidget *window() override;
    controls::M_Degit *farePanel(int k) override;
    controls::M_Degit *timePanel(int i) override;
    QTimer *clockTimer() override;
    controls::ChimeiCtl_DX *stopNameLine() override;
    void setCaption(const QString &caption) override;
    void setPicture(const QImage &picture) override;
    QImage builtInPicture(int mode) override;
    void setSeiriNumColor(quint32 colorRef) override;

private:
    board::FareBoard &board_;
};

} // namespace app
