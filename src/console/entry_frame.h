#pragma once
// One of the two route-entry frames, Frame1(0) with the digit wheels and
// Frame1(1) with the keypad; a double-click on the frame itself switches to
// the other one.

#include <QFrame>

namespace console {

class EntryFrame : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;

Q_SIGNALS:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

} // namespace console
