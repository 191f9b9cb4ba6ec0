// Moving the borderless board with the mouse. The offscreen platform refuses
// a system move, so these runs take the path where the board follows the
// mouse itself.
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gmock/gmock.h>

namespace {

// The global position is fixed by the caller: the board moves under the mouse.
void send(QWidget *target, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
          Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(local), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Presses at `from` inside target, moves by delta and lets go again.
void drag(QWidget *target, QPoint from, QPoint delta, Qt::MouseButton button)
{
    const QPoint start = target->mapToGlobal(from);
    send(target, QEvent::MouseButtonPress, from, start, button, button);
    send(target, QEvent::MouseMove, from + delta / 2, start + delta / 2, Qt::NoButton, button);
    send(target, QEvent::MouseMove, from + delta, start + delta, Qt::NoButton, button);
    send(target, QEvent::MouseButtonRelease, from + delta, start + delta, button, Qt::NoButton);
}

class BoardDrag : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.move(40, 30);
        board.show();
    }
    board::FareBoard board;
};

TEST_F(BoardDrag, LeftButtonOnThePictureMovesTheBoard)
{
    drag(&board, QPoint(300, 95), QPoint(50, 40), Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(90, 70));
    // The move ends with the button: later motion leaves the board alone.
    send(&board, QEvent::MouseMove, QPoint(10, 10), QPoint(500, 500), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(board.pos(), QPoint(90, 70));
}

TEST_F(BoardDrag, MovesOnlyOnceThePointerHasPassedTheDragThreshold)
{
    const int threshold = QApplication::startDragDistance();
    const QPoint from(300, 95);
    const QPoint start = board.mapToGlobal(from);
    // A click that wobbles by less than the threshold is no drag.
    send(&board, QEvent::MouseButtonPress, from, start, Qt::LeftButton, Qt::LeftButton);
    send(&board, QEvent::MouseMove, from + QPoint(threshold - 1, 0), start + QPoint(threshold - 1, 0),
         Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(40, 30));
    send(&board, QEvent::MouseButtonRelease, from, start, Qt::LeftButton, Qt::NoButton);
    send(&board, QEvent::MouseMove, from, start + QPoint(80, 80), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(board.pos(), QPoint(40, 30));
    // Past it, the board follows the whole way from where it was grabbed.
    send(&board, QEvent::MouseButtonPress, from, start, Qt::LeftButton, Qt::LeftButton);
    send(&board, QEvent::MouseMove, from, start + QPoint(threshold + 5, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(40 + threshold + 5, 30));
    send(&board, QEvent::MouseButtonRelease, from, start + QPoint(threshold + 5, 0), Qt::LeftButton, Qt::NoButton);
}

TEST_F(BoardDrag, OtherButtonsAndPressesOnPartsDoNotMoveIt)
{
    drag(&board, QPoint(300, 95), QPoint(50, 40), Qt::RightButton);
    drag(&board, QPoint(300, 95), QPoint(50, 40), Qt::MiddleButton);
    drag(board.farePanel(37), QPoint(5, 5), QPoint(50, 40), Qt::LeftButton);
    drag(board.stopNameLine(), QPoint(200, 20), QPoint(50, 40), Qt::LeftButton);
    QLabel *label = board.seiriNumLabel(12);
    label->show();
    drag(label, QPoint(5, 5), QPoint(50, 40), Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(40, 30));
}

TEST_F(BoardDrag, HiddenLabelsDoNotShieldThePicture)
{
    // Label 1 lies at (25, 111); hidden, its place is picture.
    drag(&board, QPoint(30, 115), QPoint(-20, 10), Qt::LeftButton);
    EXPECT_EQ(board.pos(), QPoint(20, 40));
}

} // namespace
