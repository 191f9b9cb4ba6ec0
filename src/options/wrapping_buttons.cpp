/*
 * Paints buttons with the style's own bevel, indicator and focus frame but draws the caption
 * itself, so that it can wrap. Both classes fill a style option from the button's current state,
 * draw the style's part first and the text over it with the shared flags.
 */
#include "options/wrapping_buttons.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace options {

namespace {
// The mnemonic flag makes "&" in a caption mark the shortcut letter, as on ordinary buttons.
constexpr int TextFlags = Qt::TextWordWrap | Qt::TextShowMnemonic;
} // namespace

void WrapPushButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Draws the bevel alone. The style's label step is left out, so an icon set on the button
    // would not appear.
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect textRect = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).adjusted(2, 0, -2, 0);
    p.drawItemText(textRect, Qt::AlignCenter | TextFlags, option.palette, isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void WrapRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QFontMetrics metrics(font());
    // The indicator sits level with the first line of the caption.
    QRect indicator = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    // With a line height of 17 and an indicator of 13, the top is at 2.
    indicator.moveTop((metrics.height() - indicator.height()) / 2);
    QStyleOptionButton indicatorOption = option;
    indicatorOption.rect = indicator;
    p.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicatorOption);
    // right() is the indicator's last pixel, so adding 5 leaves a gap of 4.
    const QRect textRect(indicator.right() + 5, 0, width() - indicator.right() - 5, height());
    p.drawItemText(textRect, Qt::AlignLeft | Qt::AlignTop | TextFlags, option.palette, isEnabled(), text(),
                   QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Frames the wrapped text, not the whole area beside the indicator.
        focus.rect = p.boundingRect(textRect, Qt::AlignLeft | Qt::AlignTop | TextFlags, text());
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapRadioButton::hitButton(const QPoint &pos) const
{
    // The style's usual click area need not cover the wrapped lines.
    return rect().contains(pos);
}

} // namespace options
