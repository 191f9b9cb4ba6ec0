// Double-clicking a fare panel: the digit settings dialog and the copy of its
// format to all 70 panels, with the operation panel locked meanwhile.
#include "board/fare_board.h"
#include "controls/seven_segment.h"

#include <QEvent>
#include <QTest>
#include <gmock/gmock.h>

namespace {

// Stands for the operation panel and counts how often it was switched.
class OperationPanel : public QWidget {
public:
    // Counts a change in either direction, so locking and releasing once adds two. Zero therefore
    // means that the panel was not switched even for a moment.
    int enabledChanges = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            ++enabledChanges;
        QWidget::changeEvent(event);
    }
};

struct DialogAnswer {
    // The answers below are brace lists in this order: result, zero mode, shift, fill. {1, 1, 0,
    // 3} is result 1, zero mode 1, shift 0 and fill 3.
    int result;
    qint16 zeroMode, shift, fillZero;
};

class PanelFormatCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every seventh panel (7, 14 up to 70) holds 0 and the others ten times their number, so
        // the copied format is tried on zeros as well as on ordinary fares such as 370 on panel
        // 37.
        for (int k = 1; k <= 70; ++k)
            board.farePanel(k)->setValue(k % 7 == 0 ? 0 : k * 10);
        board.setOperationPanel(&operationPanel);
    }

    // The dialog stores what it returns in the panel, as the real one does.
    void answerWith(DialogAnswer answer)
    {
        // The answer is captured by value because the lambda runs later, at the double click, when
        // the parameter of answerWith is gone.
        board.setSettingsDialog([this, answer](controls::M_Degit &panel) {
            ++dialogCalls;
            dialogPanel = &panel;
            // Has to be sampled in here: once the double click has returned, the panel is expected
            // to be enabled again.
            panelEnabledDuringDialog = operationPanel.isEnabled();
            panel.setZeroMode(answer.zeroMode);
            panel.setShift(answer.shift);
            panel.setFillZero(answer.fillZero);
            return answer.result;
        });
    }

    void doubleClick(int k)
    {
        // The events are delivered before this returns, so dialog and copying are over and the
        // checks can follow directly.
        QTest::mouseDClick(board.farePanel(k), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // A panel set up from scratch with this format and value: what a copied
    // panel must look like.
    static QImage expectedImage(qint16 zeroMode, qint16 shift, qint16 fillZero, const QVariant &value)
    {
        controls::M_Degit reference;
        // This panel does not come from the board, so the style has to be set here. The comparison
        // holds only as long as the board's fare panels draw in style 1.
        reference.setDegitStyle(1);
        reference.setShift(shift);
        reference.setFillZero(fillZero);
        reference.setZeroMode(zeroMode);
        reference.setValue(value);
        return reference.image();
    }

    // Declared before operationPanel and so destroyed after it: the board outlives the panel it
    // was given.
    board::FareBoard board;
    OperationPanel operationPanel;
    int dialogCalls = 0;
    controls::M_Degit *dialogPanel = nullptr;
    // Starts as true so that the check for a locked panel fails if the dialog never ran.
    bool panelEnabledDuringDialog = true;
};

TEST_F(PanelFormatCopy, ConfirmedFormatReachesEveryPanelWhichKeepsItsValue)
{
    answerWith({1, 1, 0, 3});
    doubleClick(37);

    EXPECT_EQ(dialogCalls, 1);
    EXPECT_EQ(dialogPanel, board.farePanel(37));
    EXPECT_FALSE(panelEnabledDuringDialog);
    EXPECT_TRUE(operationPanel.isEnabled());
    for (int k = 1; k <= 70; ++k) {
        controls::M_Degit *panel = board.farePanel(k);
        const QVariant value = k % 7 == 0 ? 0 : k * 10;
        EXPECT_EQ(panel->ZeroMode(), 1) << k;
        EXPECT_EQ(panel->FillZero(), 3) << k;
        EXPECT_EQ(panel->Shift(), 0) << k;
        EXPECT_EQ(panel->Value(), value) << k;
        // The getters above would also pass if a format were stored without being drawn; only the
        // picture shows that the panel was redrawn.
        EXPECT_EQ(panel->image(), expectedImage(1, 0, 3, value)) << "panel " << k << " not redrawn";
    }
}

TEST_F(PanelFormatCopy, ShiftIsCopiedToo)
{
    // Shift 1 differs from the 0 a new panel and the test above have, so a shift left out of the
    // copy shows up here.
    answerWith({1, 3, 1, 0});
    doubleClick(1);
    for (int k : {1, 2, 37, 70}) {
        EXPECT_EQ(board.farePanel(k)->Shift(), 1) << k;
        EXPECT_EQ(board.farePanel(k)->ZeroMode(), 3) << k;
    }
}

TEST_F(PanelFormatCopy, CancelLeavesTheOtherPanelsAsTheyWere)
{
    const QImage before = board.farePanel(36)->image();
    // Result 0 is the cancel. The dialog has still written its values into panel 37, and they are
    // expected to stay there without reaching the other 69.
    answerWith({0, 1, 0, 3});
    doubleClick(37);

    EXPECT_EQ(dialogCalls, 1);
    EXPECT_TRUE(operationPanel.isEnabled());
    EXPECT_EQ(board.farePanel(37)->FillZero(), 3) << "the clicked panel keeps what the dialog gave it";
    for (int k = 1; k <= 70; ++k) {
        if (k == 37)
            continue;
        EXPECT_EQ(board.farePanel(k)->ZeroMode(), 0) << k;
        EXPECT_EQ(board.farePanel(k)->FillZero(), 0) << k;
    }
    EXPECT_EQ(board.farePanel(36)->image(), before);
}

TEST_F(PanelFormatCopy, PanelWithoutUserSetIgnoresTheDoubleClick)
{
    answerWith({1, 1, 0, 3});
    board.farePanel(37)->setUserSet(false);
    doubleClick(37);

    EXPECT_EQ(dialogCalls, 0);
    EXPECT_EQ(operationPanel.enabledChanges, 0);
    EXPECT_TRUE(operationPanel.isEnabled());
    EXPECT_EQ(board.farePanel(1)->FillZero(), 0);
}

TEST_F(PanelFormatCopy, OperationPanelComesBackEvenWhenTheDialogFails)
{
    board.setSettingsDialog([](controls::M_Degit &) -> int { throw std::runtime_error("dialog failed"); });
    // Called directly and not through a mouse event, because Qt does not support exceptions that
    // pass through its event delivery.
    EXPECT_THROW(board.Degit_DblClick(5), std::runtime_error);
    EXPECT_TRUE(operationPanel.isEnabled());
}

TEST_F(PanelFormatCopy, GoneOperationPanelIsNoProblem)
{
    auto *panel = new QWidget;
    board.setOperationPanel(panel);
    // The board was given this panel and not told of its end. The double click must cope with that
    // and still copy the format, here fill 2, as far as panel 70.
    delete panel;
    answerWith({1, 1, 0, 2});
    doubleClick(3);
    EXPECT_EQ(board.farePanel(70)->FillZero(), 2);
}

} // namespace
