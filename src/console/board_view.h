#pragma once
// What the operation panel does with the board window: the few operations it
// drives, never the board's controls themselves. The composition root hands
// the panel an implementation, so the panel never includes the board's own
// header.

#include <QImage>
#include <QString>

class QWidget;

namespace fare {
struct DisplayData;
}

namespace console {

class BoardView {
public:
    virtual ~BoardView() = default;

    // The window itself, to disable it while a modal box is open.
    virtual QWidget *window() = 0;
    virtual void setCaption(const QString &caption) = 0;

    // A computed display: the fare panel writes in their order, then the
    // stop name written with its prefix mode.
    virtual void showDisplay(const fare::DisplayData &data) = 0;
    // The reset's lamp test. On: message on the stop-name line without
    // "次は" and every segment of every fare panel lit. Off: every fare panel
    // set to 0, the line's prefix mode as it was before the test.
    virtual void lampTestOn(const QString &message) = 0;
    virtual void lampTestOff() = 0;
    // The display clear. Cleared: the stop-name line, the fare panels and the
    // clock panels blank, the clock stopped. Released: the clock runs again
    // when its panels are shown; the next display brings the rest back.
    virtual void setCleared(bool cleared) = 0;
    // Writes name on the stop-name line anew, from a blank line, so that
    // changed options of the line show at once.
    virtual void rewriteStopName(const QString &name) = 0;
    // The stop-name line's scroll speed and its pause before each scroll.
    virtual void setScrollTiming(qint16 speed, qint32 startWait) = 0;

    // The picture behind the panels, and the built-in one of a backlight
    // mode (0 OFF, 1 ON1, 2 ON2).
    virtual void setPicture(const QImage &picture) = 0;
    virtual QImage builtInPicture(int mode) = 0;
    // The text colour of the ticket-number labels 1 to 70 (COLORREF).
    virtual void setSeiriNumColor(quint32 colorRef) = 0;
};

} // namespace console
