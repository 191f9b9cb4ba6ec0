#include "app/board_view_adapter.h"

#include "board/fare_board.h"
#include "helperlib/colorref.h"

#include <QLabel>

namespace app {

QWidget *BoardViewAdapter::window()
{
    return &board_;
}

controls::M_Degit *BoardViewAdapter::farePanel(int k)
{
    return board_.farePanel(k);
}

controls::M_Degit *BoardViewAdapter::timePanel(int i)
{
    return board_.timePanel(i);
}

QTimer *BoardViewAdapter::clockTimer()
{
    return board_.clockTimer();
}

controls::ChimeiCtl_DX *BoardViewAdapter::stopNameLine()
{
    return board_.stopNameLine();
}

void BoardViewAdapter::setCaption(const QString &caption)
{
    board_.setWindowTitle(caption);
}

void BoardViewAdapter::setPicture(const QImage &picture)
{
    board_.setPicture(picture);
}

QImage BoardViewAdapter::builtInPicture(int mode)
{
    return board_.imgRes(mode);
}

void BoardViewAdapter::setSeiriNumColor(quint32 colorRef)
{
    for (int k = 1; k <= 70; ++k) {
        QLabel *label = board_.seiriNumLabel(k);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, helperlib::fromColorRef(colorRef));
        label->setPalette(palette);
    }
}

} // namespace app
