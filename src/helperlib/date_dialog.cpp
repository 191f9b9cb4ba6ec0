/*
 * Lets the user pick a day in a modal calendar and converts between QDate and PickedDate. The
 * start date is read through pickedQDate, and the choice is written back through setPickedDate.
 * Every way of confirming ends in accept, so the caller's date changes on one path only.
 */
#include "helperlib/date_dialog.h"

#include "helperlib/dialog_frame.h"

#include <QCalendarWidget>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLocale>
#include <QVBoxLayout>

namespace helperlib {

// Sunday turns from 7 into 0 and the other days keep their numbers. An invalid date has day 0 and
// so also gives 0.
qint16 sundayBasedWeekday(const QDate &date)
{
    // QDate counts Monday = 1 to Sunday = 7.
    return qint16(date.dayOfWeek() % 7);
}

void setPickedDate(PickedDate &picked, const QDate &date)
{
    picked.year = qint16(date.year());
    picked.month = qint16(date.month());
    picked.weekday = sundayBasedWeekday(date);
    picked.day = qint16(date.day());
}

QDate pickedQDate(const PickedDate &picked)
{
    // The stored weekday is not consulted. A day that does not exist, such as 31 April, gives an
    // invalid date.
    return QDate(picked.year, picked.month, picked.day);
}

int Call_dlg111(QWidget *owner, PickedDate &date)
{
    QDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("DateDialog"));
    dialog.setWindowTitle(QString::fromUtf16(u"日付の選択"));

    auto *calendar = new QCalendarWidget(&dialog);
    calendar->setObjectName(QStringLiteral("Calendar"));
    calendar->setGridVisible(true);
    // Month and weekday names in Japanese, like every other text of the
    // program, whatever the desktop's language.
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    const QDate start = pickedQDate(date);
    calendar->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    QObject::connect(calendar, &QCalendarWidget::activated, &dialog, &QDialog::accept);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    // Has to follow the layout, because the size is fixed through the layout it finds.
    useFixedDialogFrame(dialog);

    if (dialog.exec() != QDialog::Accepted)
        return 0;
    // The calendar belongs to the dialog on the stack, so it can still be read after exec returns.
    setPickedDate(date, calendar->selectedDate());
    return 1;
}

} // namespace helperlib
