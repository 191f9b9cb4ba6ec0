#include "console/digit_wheel.h"

#include "console/panel_look.h"

#include <QWheelEvent>

#include <algorithm>

namespace console {

namespace {

constexpr int kWheelStep = 120;  // one notch of a common mouse wheel

} // namespace

DigitWheel::DigitWheel(QWidget *parent) : QListWidget(parent)
{
    setFont(look::gothic(12.75));
    for (int d = 0; d <= 9; ++d)
        addItem(QString::number(d));
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The wheel is narrower than a scroll bar; turning it is the wheel's job.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setCurrentRow(-1);
}

int DigitWheel::chosenDigit() const
{
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? currentRow() : -1;
}

void DigitWheel::wheelEvent(QWheelEvent *event)
{
    wheelRest_ += event->angleDelta().y();
    const int steps = wheelRest_ / kWheelStep;
    wheelRest_ -= steps * kWheelStep;
    if (steps != 0) {
        const int from = currentRow() < 0 ? 0 : currentRow();
        // As the list scrolls: turning away from you brings the digit above.
        setCurrentRow(std::clamp(from - steps, 0, count() - 1));
        scrollToItem(currentItem(), QAbstractItemView::PositionAtTop);
    }
    event->accept();
}

} // namespace console
