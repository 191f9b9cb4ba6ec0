#pragma once
// The operation panel's group boxes in the application's style, with their
// frame drawn by the painter.

#include <QProxyStyle>

namespace console {

// Fusion draws a group box's frame from a picture it decodes at every paint;
// the first decode also looks through Qt's image-format plug-ins, a few per
// cent of the program's start. This style draws the same frame (a faint
// rounded rim) with the painter and leaves everything else to the
// application's style.
class GroupFrameStyle : public QProxyStyle {
public:
    explicit GroupFrameStyle(QObject *parent);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
};

} // namespace console
