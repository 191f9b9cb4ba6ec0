#include "binding/colour_button.h"

#include "helperlib/color_dialog.h"
#include "helperlib/colorref.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace binding {

namespace {
// The bevel the style draws around the face.
constexpr int BevelWidth = 3;
} // namespace

ColourButton::ColourButton(QWidget *parent) : QPushButton(parent)
{
    static_assert(settings::CustomColourCount == helperlib::CustomColorTableSize);
}

void ColourButton::setColour(settings::ColorRef c)
{
    if (c == colour_)
        return;
    colour_ = c;
    update();
}

bool ColourButton::choose(settings::CustColors &custom)
{
    quint32 chosen = colour_;
    settings::CustColors table = custom;
    if (helperlib::Vel3ChooseColor(window(), chosen, table.data()) == 0)
        return false;
    custom = table;
    setColour(chosen);
    Q_EMIT picked(chosen);
    return true;
}

// The style's bevel keeps the button looking pressable; inside it the face
// is the plain colour, so what the user sees is exactly the colour stored.
void ColourButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    p.drawControl(QStyle::CE_PushButtonBevel, option);
    const QRect face = rect().adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    p.fillRect(face, helperlib::fromColorRef(colour_));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = face.adjusted(1, 1, -1, -1);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace binding
