/*
 * Mirrors the tape's group state onto the frame and its buttons, and turns clicks into tape
 * operations. The tape's change signal leads to show(), which copies the whole state afresh, so no
 * second copy of it is kept here. A click runs the tape's operation first; for the next and back
 * buttons a true result then goes out as a request to step the board.
 */
#include "announce/tape_group.h"

#include "announce/tape.h"

#include <QGroupBox>
#include <QPushButton>

namespace announce {

TapeGroup::TapeGroup(Tape &tape, QObject *parent) : QObject(parent), tape_(tape)
{
    connect(&tape_, &Tape::groupStateChanged, this, &TapeGroup::show);
}

void TapeGroup::attach(QGroupBox &grpM_Tape, QPushButton &cmdTapeBack, QPushButton &cmdTapeNext,
                       QPushButton &cmdTapeStop, QPushButton &cmdTapeSet)
{
    group_ = &grpM_Tape;
    const struct {
        QPushButton &button;
        void (TapeGroup::*click)();
    } handlers[] = {
        {cmdTapeBack, &TapeGroup::cmdTapeBack_Click},
        {cmdTapeNext, &TapeGroup::cmdTapeNext_Click},
        {cmdTapeStop, &TapeGroup::cmdTapeStop_Click},
        {cmdTapeSet, &TapeGroup::cmdTapeSet_Click},
    };
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i] = &handlers[i].button;
        connect(&handlers[i].button, &QPushButton::clicked, this, handlers[i].click);
    }
    show();
}

void TapeGroup::show()
{
    // The constructor already connects the signal, so a change can arrive before attach() has
    // supplied a frame. The QPointer also reads null once the frame has been deleted.
    if (!group_)
        return;
    const TapeGroupState &state = tape_.groupState();
    group_->setTitle(state.caption);
    group_->setEnabled(state.groupEnabled);
    for (const QPointer<QPushButton> &button : buttons_)
        if (button)
            button->setEnabled(state.buttonsEnabled);
}

void TapeGroup::cmdTapeNext_Click()
{
    if (tape_.cmdTapeNext_Click())
        Q_EMIT stepForwardRequested();
}

void TapeGroup::cmdTapeBack_Click()
{
    if (tape_.cmdTapeBack_Click())
        Q_EMIT stepBackRequested();
}

void TapeGroup::cmdTapeStop_Click()
{
    tape_.StopTape();
}

void TapeGroup::cmdTapeSet_Click()
{
    tape_.ShowTapeSetDlg(group_ ? group_->window() : nullptr);
}

} // namespace announce
