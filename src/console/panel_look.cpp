/*
 * Builds the fonts and palettes of the panel's controls. The two font functions share one helper
 * and differ only in the face; the two paint functions set a palette on a widget and have its
 * background filled from it.
 */
#include "console/panel_look.h"

#include "helperlib/japanese_fonts.h"

#include <QWidget>

namespace console::look {

namespace {

QFont face(helperlib::JapaneseFace japanese, double pointSize, bool bold)
{
    QFont font = helperlib::japaneseFont(japanese);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace

QFont gothic(double pointSize, bool bold)
{
    return face(helperlib::JapaneseFace::Gothic, pointSize, bold);
}

QFont pGothic(double pointSize, bool bold)
{
    return face(helperlib::JapaneseFace::PGothic, pointSize, bold);
}

void paint(QWidget &widget, const QColor &text, const QColor &background)
{
    QPalette palette = widget.palette();
    // Disabled controls keep their face but grey their text, so that the
    // stepping buttons read as unavailable before the first reset.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    }
    // Without a colour group, setColor() covers active, inactive and disabled alike, so one call
    // per role is enough here.
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, background);
    widget.setPalette(palette);
    // A child widget does not fill its own background by default, so the Window colour might not
    // show without this.
    widget.setAutoFillBackground(true);
}

void paintScrollBar(QWidget &bar)
{
    // Starts afresh, not from the bar's own palette, so colours set on the bar earlier are not
    // carried over.
    QPalette palette;
    palette.setColor(QPalette::Window, Grey);
    palette.setColor(QPalette::Base, Grey);
    palette.setColor(QPalette::Button, LightGrey);
    palette.setColor(QPalette::Light, White);
    palette.setColor(QPalette::Midlight, LightGrey);
    palette.setColor(QPalette::Mid, Grey);
    palette.setColor(QPalette::Dark, DarkGrey);
    palette.setColor(QPalette::Shadow, Black);
    palette.setColor(QPalette::WindowText, Black);
    palette.setColor(QPalette::ButtonText, Black);
    palette.setColor(QPalette::Highlight, LightGrey);
    bar.setPalette(palette);
    bar.setAutoFillBackground(true);
}

} // namespace console::look
