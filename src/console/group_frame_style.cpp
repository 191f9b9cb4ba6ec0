/*
 * Draws a group box's frame as two antialiased rounded outlines when the style underneath is
 * Fusion, and hands every other primitive, or any other base style, back to the proxied style.
 */
#include "console/group_frame_style.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOption>

namespace console {

namespace {

// Fusion's frame: a grey rim at a fifth of full strength with rounded
// corners, a fainter shadow just inside it, below the title's line.
const QColor Rim(0x75, 0x75, 0x75, 0x32);
const QColor InnerShadow(0, 0, 0, 0x07);
constexpr int FusionTitleGap = 3;

int frameTop(const QStyle &style, const QStyleOption &option, const QWidget *widget)
{
    // A null widget, or one that is no group box, gives a null box here and so gets the height of
    // a title line.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    if (box && !box->isCheckable() && box->title().isEmpty())
        return FusionTitleGap;
    return qMax(style.pixelMetric(QStyle::PM_ExclusiveIndicatorHeight), option.fontMetrics.height())
           + FusionTitleGap;
}

} // namespace

// Built from the style's name, since a proxy owns the style object it is given and would take over
// the application's own.
GroupFrameStyle::GroupFrameStyle(QObject *parent)
    : QProxyStyle(QApplication::style()->name())
{
    setParent(parent);
}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive)) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRectF frame = QRectF(option->rect.adjusted(0, frameTop(*this, *option, widget), 0, 0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(Rim, 1));
    // The half pixels centre the 1-pixel pen on whole pixels: inset 1.5 fills the pixel from 1 to
    // 2, and the shadow's 2.5 the next one in.
    painter->drawRoundedRect(frame.adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    painter->setPen(QPen(InnerShadow, 1));
    painter->drawRoundedRect(frame.adjusted(2.5, 2.5, -2.5, -2.5), 1, 1);
    painter->restore();
}

} // namespace console
