/*
 * Reports only left-button double-clicks as doubleClicked(); other buttons raise no signal.
 */
#include "console/entry_frame.h"

#include <QMouseEvent>

namespace console {

void EntryFrame::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

} // namespace console
