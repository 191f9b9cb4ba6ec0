/*
 * Watches two windows through one event filter. A state change that leaves either of them
 * minimised while the dialog is visible queues a call, which restores whichever is minimised and
 * puts the dialog in front.
 */
#include "app/modal_unminimise.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace app {

namespace {

class UndoMinimise : public QObject {
public:
    UndoMinimise(QWidget &dialog, QWidget &owner) : QObject(&dialog), dialog_(&dialog), owner_(&owner)
    {
        dialog.installEventFilter(this);
        owner.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The cast holds because the filter is installed on these two widgets only.
        if (event->type() == QEvent::WindowStateChange && dialog_ && dialog_->isVisible()
            && static_cast<QWidget *>(watched)->isMinimized())
            // Once the window manager has finished minimising.
            QTimer::singleShot(0, this, &UndoMinimise::showAgain);
        return false;
    }

private:
    void showAgain()
    {
        // The call runs later from the event loop, so the dialog may have been closed or either
        // window destroyed since.
        if (!dialog_ || !owner_ || !dialog_->isVisible())
            return;
        if (owner_->isMinimized())
            owner_->showNormal();
        if (dialog_->isMinimized())
            dialog_->showNormal();
        dialog_->raise();
        dialog_->activateWindow();
    }

    QPointer<QWidget> dialog_;
    QPointer<QWidget> owner_;
};

} // namespace

void undoMinimiseWhileShown(QWidget &dialog, QWidget &owner)
{
    new UndoMinimise(dialog, owner);
}

} // namespace app
