/*
 * Each test queues an action with onNextModal and then makes the blocking call Call_dlg100; the
 * action works the dialog from inside its event loop and closes it so that the call can return.
 * The three values travel in and out through the same qint16 references, so the checks after the
 * call compare them with what was passed in. The cases fix the limits that the first number, keta,
 * puts on the two spin boxes, and what OK and Cancel do with the values.
 */
#include "helperlib/digit_settings_dialog.h"
#include "modal_driver.h"

#include <QComboBox>
#include <QDialog>
#include <QSpinBox>

#include <gtest/gtest.h>

using helperlib::Call_dlg100;
using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;

namespace {

// Starts at -100, which no case expects, so a field the action never filled shows up as a
// mismatch.
struct Shown {
    int zeroMode = -100, shift = -100, shiftMax = -100, fillZero = -100, fillZeroMax = -100;
};

QComboBox *zeroModeBox(QDialog *d) { return d->findChild<QComboBox *>(QStringLiteral("ZeroMode")); }
QSpinBox *spinBox(QDialog *d, const char *name) { return d->findChild<QSpinBox *>(QLatin1String(name)); }

// Records what the dialog shows, then cancels it.
Shown showAndCancel(qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero, int &result)
{
    Shown shown;
    // Capturing locals by reference works because Call_dlg100 returns only after the dialog has
    // closed. A failed ASSERT leaves just this lambda; the dialog then stays open until the timer
    // in onNextModal rejects it.
    onNextModal<QDialog>([&](QDialog *d) {
        ASSERT_NE(zeroModeBox(d), nullptr);
        ASSERT_NE(spinBox(d, "Shift"), nullptr);
        ASSERT_NE(spinBox(d, "FillZero"), nullptr);
        shown = {zeroModeBox(d)->currentIndex(), spinBox(d, "Shift")->value(),
                 spinBox(d, "Shift")->maximum(), spinBox(d, "FillZero")->value(),
                 spinBox(d, "FillZero")->maximum()};
        clickButton(d, QDialogButtonBox::Cancel);
    });
    result = Call_dlg100(nullptr, keta, zeroMode, shift, fillZero);
    return shown;
}

TEST(DigitSettingsDialog, OkReturnsOneAndTheChosenValues)
{
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    onNextModal<QDialog>([](QDialog *d) {
        ASSERT_EQ(zeroModeBox(d)->count(), 4);
        zeroModeBox(d)->setCurrentIndex(3);
        spinBox(d, "Shift")->setValue(2);
        spinBox(d, "FillZero")->setValue(4);
        clickButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_EQ(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 3);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(fillZero, 4);
}

TEST(DigitSettingsDialog, CancelReturnsZeroAndTheValuesPassedIn)
{
    // The action changes all three to different numbers before it cancels, so an edit that leaked
    // through would be seen.
    qint16 zeroMode = 1, shift = 1, fillZero = 2;
    onNextModal<QDialog>([](QDialog *d) {
        zeroModeBox(d)->setCurrentIndex(2);
        spinBox(d, "Shift")->setValue(3);
        spinBox(d, "FillZero")->setValue(0);
        clickButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 0);
    EXPECT_EQ(zeroMode, 1);
    EXPECT_EQ(shift, 1);
    EXPECT_EQ(fillZero, 2);
}

TEST(DigitSettingsDialog, ShowsTheValuesClampedToTheCellCount)
{
    // With keta 4 the shift runs from 0 to 3 and the zero fill from 0 to 4. So 7, -2, 9 show as 0,
    // 0, 4: a mode outside the list falls back to the first entry, while the spin boxes go to
    // their nearest limit. A keta of 0 or less gets the limits of one cell, 0 and 1.
    struct Case {
        qint16 keta, zeroMode, shift, fillZero;
        Shown expected;
    } cases[] = {
        {4, 2, 1, 3, {2, 1, 3, 3, 4}},
        {16, 3, 15, 16, {3, 15, 15, 16, 16}},
        {4, 7, -2, 9, {0, 0, 3, 4, 4}},
        {2, -1, 5, -3, {0, 1, 1, 0, 2}},
        {0, 1, 1, 1, {1, 0, 0, 1, 1}},   // no cells: the dialog still opens
        {-5, 0, 0, 0, {0, 0, 0, 0, 1}},
    };
    for (const Case &c : cases) {
        qint16 zeroMode = c.zeroMode, shift = c.shift, fillZero = c.fillZero;
        int result = -1;
        const Shown shown = showAndCancel(c.keta, zeroMode, shift, fillZero, result);
        SCOPED_TRACE(testing::Message() << "keta " << c.keta);
        EXPECT_EQ(shown.zeroMode, c.expected.zeroMode);
        EXPECT_EQ(shown.shift, c.expected.shift);
        EXPECT_EQ(shown.shiftMax, c.expected.shiftMax);
        EXPECT_EQ(shown.fillZero, c.expected.fillZero);
        EXPECT_EQ(shown.fillZeroMax, c.expected.fillZeroMax);
        // Cancel hands back what came in, out of range or not.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(zeroMode, c.zeroMode);
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(fillZero, c.fillZero);
    }
}

TEST(DigitSettingsDialog, OkAfterClampingReturnsTheShownValues)
{
    qint16 zeroMode = 9, shift = 12, fillZero = -4;
    // Nothing is edited before OK, so 9, 12, -4 come back as the 0, 3, 0 that the dialog
    // displayed.
    onNextModal<QDialog>([](QDialog *d) { clickButton(d, QDialogButtonBox::Ok); });
    EXPECT_EQ(Call_dlg100(nullptr, 4, zeroMode, shift, fillZero), 1);
    EXPECT_EQ(zeroMode, 0);
    EXPECT_EQ(shift, 3);
    EXPECT_EQ(fillZero, 0);
}

} // namespace
