/*
 * Drives Call_dlg111 through its calendar and checks the PickedDate record, which supplies the
 * starting date and receives the chosen one. The handler is queued first because the call blocks
 * until the dialog closes; the record is inspected after that.
 */
#include "helperlib/date_dialog.h"
#include "modal_driver.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

using helperlib::Call_dlg111;
using helperlib::PickedDate;
using helperlib::testing::clickButton;
using helperlib::testing::onNextModal;

namespace {

QCalendarWidget *calendarOf(QDialog *d)
{
    // Found by object name, so renaming the calendar in the dialog makes this return null.
    return d->findChild<QCalendarWidget *>(QStringLiteral("Calendar"));
}

TEST(DateDialog, OkFillsTheChosenDateWithItsWeekday)
{
    PickedDate date;
    QDate shownAtStart;
    onNextModal<QDialog>([&](QDialog *d) {
        ASSERT_NE(calendarOf(d), nullptr);
        shownAtStart = calendarOf(d)->selectedDate();
        // QDate numbers Sunday as 7, while the record expects 0, so a Sunday exposes a missing
        // conversion.
        calendarOf(d)->setSelectedDate(QDate(2008, 1, 6));
        clickButton(d, QDialogButtonBox::Ok);
    });
    EXPECT_NE(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(shownAtStart, QDate::currentDate()); // an all-zero record starts at today
    EXPECT_EQ(date.year, 2008);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 6);
    EXPECT_EQ(date.weekday, 0); // a Sunday
    EXPECT_EQ(date.hour, 0);
}

TEST(DateDialog, StartsAtTheDateItWasGivenAndEnterChoosesIt)
{
    PickedDate date;
    date.year = 2008;
    date.month = 1;
    date.day = 5;
    QDate shownAtStart;
    onNextModal<QDialog>([&](QDialog *d) {
        shownAtStart = calendarOf(d)->selectedDate();
        // One day on with the arrow key, then Enter on the day.
        QWidget *grid = calendarOf(d)->findChild<QWidget *>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(grid, nullptr);
        grid->setFocus();
        // From Saturday the 5th the key moves to Sunday the 6th, so the weekday must be worked out
        // anew as 0.
        QTest::keyClick(grid, Qt::Key_Right);
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(Call_dlg111(nullptr, date), 1);
    EXPECT_EQ(shownAtStart, QDate(2008, 1, 5));
    EXPECT_EQ(date.day, 6);
    EXPECT_EQ(date.weekday, 0);
}

TEST(DateDialog, CancelLeavesTheRecordUntouched)
{
    PickedDate date;
    date.year = 1999;
    date.month = 12;
    // 31 December 1999 was a Friday, which would be 5, so a record rewritten even with its own
    // date would no longer hold 3.
    date.weekday = 3; // deliberately not the weekday of the date
    date.day = 31;
    date.second = 7;
    onNextModal<QDialog>([](QDialog *d) {
        calendarOf(d)->setSelectedDate(QDate(2008, 1, 6));
        clickButton(d, QDialogButtonBox::Cancel);
    });
    EXPECT_EQ(Call_dlg111(nullptr, date), 0);
    EXPECT_EQ(date.year, 1999);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.weekday, 3);
    EXPECT_EQ(date.day, 31);
    EXPECT_EQ(date.second, 7);
}

} // namespace
