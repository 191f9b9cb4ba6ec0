/*
 * An event filter turns a close of one window into a close of another, for as long as that other
 * one exists.
 */
#include "app/quit_on_close.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace app {

namespace {

class CloseRedirect : public QObject {
public:
    CloseRedirect(QWidget &window, QWidget &asker) : QObject(&window), asker_(&asker) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Close || !asker_)
            return false;
        // Ignoring keeps this window open, and returning true keeps the event from its own
        // closeEvent.
        event->ignore();
        asker_->close();
        return true;
    }

private:
    QPointer<QWidget> asker_;
};

} // namespace

void closeThrough(QWidget &window, QWidget &asker)
{
    window.installEventFilter(new CloseRedirect(window, asker));
}

} // namespace app
