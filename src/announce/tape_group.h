#pragma once
// Ties the tape group of the operation panel (the frame grpM_Tape with the
// buttons cmdTapeBack, cmdTapeNext, cmdTapeStop and cmdTapeSet) to the tape:
// the frame shows the tape's group state, the buttons run the tape's
// operations, and a record with Step 1 asks the panel to step the board.
// The panel builds and keeps the widgets and hands them in.

#include <QObject>
#include <QPointer>

#include <array>

class QGroupBox;
class QPushButton;

namespace announce {

class Tape;

class TapeGroup : public QObject {
    Q_OBJECT
public:
    explicit TapeGroup(Tape &tape, QObject *parent = nullptr);

    // Takes grpM_Tape and its buttons and shows the tape's state on them.
    void attach(QGroupBox &grpM_Tape, QPushButton &cmdTapeBack, QPushButton &cmdTapeNext, QPushButton &cmdTapeStop,
                QPushButton &cmdTapeSet);

    void cmdTapeNext_Click();
    void cmdTapeBack_Click();
    void cmdTapeStop_Click();
    void cmdTapeSet_Click();

Q_SIGNALS:
    // The panel's "データ送り" and "データ戻し".
    void stepForwardRequested();
    void stepBackRequested();

private:
    void show();

    Tape &tape_;
    QPointer<QGroupBox> group_;
    std::array<QPointer<QPushButton>, 4> buttons_;
};

} // namespace announce
