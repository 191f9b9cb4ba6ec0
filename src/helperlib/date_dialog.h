#pragma once
// The date chooser: a calendar the user picks one day from. The picked date
// comes back in the layout of a Windows SYSTEMTIME.

#include <QDate>
#include <QtGlobal>

class QWidget;

namespace helperlib {

struct PickedDate {
    qint16 year = 0, month = 0, weekday = 0, day = 0, hour = 0, minute = 0, second = 0,
           millisecond = 0;
};

// Day of the week counted from Sunday = 0 to Saturday = 6.
qint16 sundayBasedWeekday(const QDate &date);

// Writes year, month, weekday and day of a valid date into picked; the time
// fields are left as they are.
void setPickedDate(PickedDate &picked, const QDate &date);

// The date held in picked, or an invalid QDate when it holds none (all zero,
// say).
QDate pickedQDate(const PickedDate &picked);

// Shows the calendar modally over owner, starting at the date held in date
// or, when it holds none, at today. Returns 1 when the user chose a day (OK,
// or a double click or Enter on a day) and fills year, month, weekday and
// day; returns 0 on Cancel and leaves date untouched.
int Call_dlg111(QWidget *owner, PickedDate &date);

} // namespace helperlib
