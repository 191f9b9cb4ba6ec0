#pragma once
// What the operation panel reaches of the board window: its controls and the
// few operations the panel drives. The composition root hands the panel an
// implementation, so the panel never includes the board's own header.

#include <QImage>
#include <QString>

class QTimer;
class QWidget;

namespace controls {
class ChimeiCtl_DX;
class M_Degit;
}

namespace console {

class BoardView {
public:
    virtual ~BoardView() = default;

    // The window itself, to disable it while a modal box is open.
    virtual QWidget *window() = 0;
    // Degit(1..70), the fare panels.
    virtual controls::M_Degit *farePanel(int k) = 0;
    // TimeDegit(0) hours and TimeDegit(1) minutes.
    virtual controls::M_Degit *timePanel(int i) = 0;
    virtual QTimer *clockTimer() = 0;
    virtual controls::ChimeiCtl_DX *stopNameLine() = 0;

    virtual void setCaption(const QString &caption) = 0;
    // The picture behind the panels, and the built-in one of a backlight
    // mode (0 OFF, 1 ON1, 2 ON2).
    virtual void setPicture(const QImage &picture) = 0;
    virtual QImage builtInPicture(int mode) = 0;
    // The text colour of the ticket-number labels 1 to 70 (COLORREF).
    virtual void setSeiriNumColor(quint32 colorRef) = 0;
};

} // namespace console
