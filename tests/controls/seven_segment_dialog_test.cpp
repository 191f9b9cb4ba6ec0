/*
 * Drives the panel's modal settings dialog from inside its own event loop and checks what the
 * panel keeps afterwards. ShowSetDlg() does not return until the dialog closes, so choose() must
 * be called before it to leave a timer waiting. That timer finds the dialog, records the offered
 * values, enters new ones and clicks a button, which lets ShowSetDlg() return.
 */
#include "property_notifications.h"
#include "seven_segment_reader.h"

#include "controls/seven_segment.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

using controls::M_Degit;
using controls::testing::readCells;

namespace {

// Runs action on the settings dialog as soon as it is the active modal window.
void onDialog(std::function<void(QDialog *)> action)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the action runs, so no further tick can act on the dialog twice;
        // deleteLater() is needed because this code runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        action(dialog);
    });
    poll->start();
}

struct Choice {
    int zeroMode, shift, fillZero;
};

// Shows what the dialog offers in `shown`, picks `choice` and presses `button`.
void choose(Choice choice, QDialogButtonBox::StandardButton button, Choice *shown = nullptr)
{
    onDialog([=](QDialog *d) {
        auto *zero = d->findChild<QComboBox *>(QStringLiteral("ZeroMode"));
        auto *shift = d->findChild<QSpinBox *>(QStringLiteral("Shift"));
        auto *fill = d->findChild<QSpinBox *>(QStringLiteral("FillZero"));
        auto *box = d->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        ASSERT_TRUE(zero && shift && fill && box);
        // Read before the new values go in. The pointer is used only while the dialog is open, so
        // the caller's variable must live until ShowSetDlg() returns.
        if (shown)
            *shown = {zero->currentIndex(), shift->value(), fill->value()};
        zero->setCurrentIndex(choice.zeroMode);
        shift->setValue(choice.shift);
        fill->setValue(choice.fillZero);
        box->button(button)->click();
    });
}

TEST(SevenSegmentDialog, ConfirmedValuesComeBackWithoutNotificationAndRedraw)
{
    M_Degit panel;
    panel.setZeroMode(2);
    panel.setShift(1);
    panel.setValue(0);
    ASSERT_EQ(readCells(panel), QStringLiteral("    "));
    // Created after the setters, so that only notifications from the dialog are counted.
    PropertyNotifications notifications(panel);
    Choice shown{};
    choose({1, 0, 3}, QDialogButtonBox::Ok, &shown);
    EXPECT_EQ(panel.ShowSetDlg(), 1);
    EXPECT_EQ(shown.zeroMode, 2);
    EXPECT_EQ(shown.shift, 1);
    EXPECT_EQ(shown.fillZero, 0);
    EXPECT_EQ(panel.ZeroMode(), 1);
    EXPECT_EQ(panel.Shift(), 0);
    EXPECT_EQ(panel.FillZero(), 3);
    EXPECT_TRUE(notifications.notified().isEmpty());
    // Mode 1 keeps the zero that mode 2 had blanked, filling makes it "000", and the four cells
    // show it at the right.
    EXPECT_EQ(readCells(panel), QStringLiteral(" 000"));
}

TEST(SevenSegmentDialog, CancelReturnsItsResultAndKeepsWhatCameBack)
{
    M_Degit panel;
    panel.setZeroMode(3);
    panel.setShift(2);
    panel.setFillZero(1);
    panel.setValue(5);
    choose({0, 0, 0}, QDialogButtonBox::Cancel);
    EXPECT_EQ(panel.ShowSetDlg(), 0);
    EXPECT_EQ(panel.ZeroMode(), 3);
    EXPECT_EQ(panel.Shift(), 2);
    EXPECT_EQ(panel.FillZero(), 1);
    // The old shift of 2 still puts two blanks behind the 5, and the zeros picked before Cancel
    // have no effect.
    EXPECT_EQ(readCells(panel), QStringLiteral(" 5  "));
}

} // namespace
