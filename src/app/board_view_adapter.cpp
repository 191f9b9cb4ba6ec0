/*
 * Carries out the operation panel's requests on the board window, which it holds by reference and
 * which must outlive it. Fares go to panels numbered from 1, names to the stop-name line and the
 * time to two time panels. The lamp test is a pair of calls sharing savedTsugiwaMode_: lampTestOn
 * stores the line's mode there and lampTestOff sets it again, so On has to come first.
 */
#include "app/board_view_adapter.h"

#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "fare/display_data.h"
#include "fare/fare_table.h"

#include <QTimer>

namespace app {

QWidget *BoardViewAdapter::window()
{
    return &board_;
}

void BoardViewAdapter::setCaption(const QString &caption)
{
    board_.setWindowTitle(caption);
}

void BoardViewAdapter::showDisplay(const fare::DisplayData &data)
{
    for (const fare::PanelWrite &write : data.writes)
        board_.farePanel(write.panel)->setValue(write.value);
    // The panels are painted together with the name when control returns to
    // the event loop, so the board changes at one moment.
    controls::ChimeiCtl_DX *line = board_.stopNameLine();
    // The order matters: the name is set while nameTsugiwaMode is in force, and finalTsugiwaMode
    // is left on the line for what follows.
    line->setTsugiwaMode(data.nameTsugiwaMode);
    line->SetChimei(data.chimei);
    line->setTsugiwaMode(data.finalTsugiwaMode);
    if (!data.chimeiEnglish.isEmpty())
        line->setEnglishName(data.englishPrefix, data.chimeiEnglish, std::chrono::milliseconds(data.englishHoldMs));
}

void BoardViewAdapter::lampTestOn(const QString &message)
{
    controls::ChimeiCtl_DX *line = board_.stopNameLine();
    // Read before the 0 below replaces it. The mode is put back right after the message is set, so
    // a second lampTestOn without an Off between them saves the same value again.
    savedTsugiwaMode_ = line->TsugiwaMode();
    line->setTsugiwaMode(0);
    line->SetChimei(message);
    line->setTsugiwaMode(savedTsugiwaMode_);
    for (int k = 1; k <= fare::kFareColumnsShown; ++k)
        board_.farePanel(k)->ResetDegit(-1);
}

void BoardViewAdapter::lampTestOff()
{
    for (int k = 1; k <= fare::kFareColumnsShown; ++k)
        board_.farePanel(k)->setValue(0);
    board_.stopNameLine()->setTsugiwaMode(savedTsugiwaMode_);
}

void BoardViewAdapter::setCleared(bool cleared)
{
    // Ending the cleared state restarts only the clock; the name and the fares stay as the
    // clearing left them until they are written again.
    if (!cleared) {
        // The clock runs only while it is shown.
        if (!board_.timePanel(0)->isHidden())
            board_.clockTimer()->start();
        return;
    }
    board_.stopNameLine()->SetChimei(QString());
    for (int k = 1; k <= fare::kFareColumnsShown; ++k)
        board_.farePanel(k)->ResetDegit(0);
    board_.clockTimer()->stop();
    board_.timePanel(0)->setValue(QString());
    board_.timePanel(1)->setValue(QString());
}

void BoardViewAdapter::rewriteStopName(const QString &name)
{
    controls::ChimeiCtl_DX *line = board_.stopNameLine();
    // The empty name in between makes the next call a change even when the line already shows
    // name.
    line->SetChimei(QString());
    line->SetChimei(name);
}

void BoardViewAdapter::setScrollTiming(qint16 speed, qint32 startWait)
{
    controls::ChimeiCtl_DX *line = board_.stopNameLine();
    line->setSpeed(speed);
    line->setScrollStartWait(startWait);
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
    board_.setSeiriNumColor(colorRef);
}

} // namespace app
