#pragma once
// Colours and faces of the operation panel's controls.

#include <QColor>
#include <QFont>

class QWidget;

namespace console::look {

inline const QColor Black(0, 0, 0);
inline const QColor White(0xFF, 0xFF, 0xFF);
inline const QColor Yellow(0xFF, 0xFF, 0x00);
inline const QColor LightGrey(0xE0, 0xE0, 0xE0);
inline const QColor Grey(0x96, 0x96, 0x96);
inline const QColor DarkGrey(0x50, 0x50, 0x50);
inline const QColor Orange(0xFF, 0x80, 0x00);
inline const QColor Red(0xFF, 0x00, 0x00);
inline const QColor Blue(0x00, 0x00, 0xFF);
inline const QColor LightYellow(0xFF, 0xFF, 0xC0);
inline const QColor DarkBlue(0x00, 0x00, 0x80);
inline const QColor Green(0x00, 0xC0, 0x00);

// ＭＳ ゴシック, or its metric twin where it is missing.
QFont gothic(double pointSize, bool bold = false);
// ＭＳ Ｐゴシック, or its metric twin.
QFont pGothic(double pointSize, bool bold = false);

// Text and background of a control (the background only where the control
// paints one).
void paint(QWidget &widget, const QColor &text, const QColor &background);
// The colours of a scroll bar's arrows, set whole so that nothing of the
// black frame around shows through.
void paintScrollBar(QWidget &bar);

} // namespace console::look
