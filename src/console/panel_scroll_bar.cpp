/*
 * Paints the scroll bar in layers: the style draws the arrows first, then the trough and the thumb
 * go over it, placed by the same style option so that they match the style's geometry.
 */
#include "console/panel_scroll_bar.h"

#include "console/panel_look.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace console {

PanelScrollBar::PanelScrollBar(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
}

void PanelScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_ScrollBarAddLine | QStyle::SC_ScrollBarSubLine;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);

    const QRect trough = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    painter.fillRect(trough, look::DarkGrey);
    // The outline drawn last reaches one pixel past its rectangle at the right and bottom, so a
    // slider 20 pixels wide is cut to 19 here and its edge still ends inside the 20.
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this)
                            .adjusted(0, 0, -1, -1);
    const bool pressed = isSliderDown();
    painter.fillRect(thumb, pressed ? look::Grey : look::LightGrey);
    painter.setPen(look::White);
    painter.drawLine(thumb.topLeft() + QPoint(1, 1), thumb.topRight() + QPoint(-1, 1));
    painter.drawLine(thumb.topLeft() + QPoint(1, 1), thumb.bottomLeft() + QPoint(1, -1));
    painter.setPen(look::Black);
    painter.drawRect(thumb);
}

} // namespace console
