#include "console/latch_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace console {

namespace {

// The style's own pressed face differs from the raised one by a shade that
// hardly shows at real size.
constexpr int kPressedDarkness = 140;  // percent, as QColor::darker takes it
const QColor kInnerShadow(0x30, 0x30, 0x30);

} // namespace

LatchButton::LatchButton(QWidget *parent) : QPushButton(parent)
{
    setCheckable(true);
}

void LatchButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const bool pressed = isChecked() || isDown();
    if (pressed) {
        option.state |= QStyle::State_Sunken;
        option.state &= ~QStyle::State_Raised;
        option.palette.setColor(QPalette::Button, option.palette.color(QPalette::Button).darker(kPressedDarkness));
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    if (!pressed)
        return;
    // The upper and left inner edges in shadow, as light falls on a key set
    // into the panel.
    painter.setPen(kInnerShadow);
    const QRect inner = rect().adjusted(2, 2, -3, -3);
    painter.drawLine(inner.topLeft(), inner.topRight());
    painter.drawLine(inner.topLeft(), inner.bottomLeft());
}

} // namespace console
