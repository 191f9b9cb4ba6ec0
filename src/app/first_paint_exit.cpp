#include "app/first_paint_exit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

// Waits for the paint rather than quitting right after show(): the window
// system maps the window and asks for its first paint only later.
class FirstPaintWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !seen_) {
            seen_ = true;
            // The zero timer lets this paint finish and reach the screen
            // first. exit() ends the event loop as it stands; quit() would
            // ask the windows to close, and the board asks first.
            QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

} // namespace

void quitAfterFirstPaint(QWidget &window)
{
    window.installEventFilter(new FirstPaintWatcher(&window));
}

} // namespace app
