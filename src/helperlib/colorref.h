#pragma once
// Colours are stored and passed as Windows COLORREF values, 0x00BBGGRR. The
// high byte (a palette flag on Windows) is ignored on the way in and written
// as 0 on the way out.

#include <QColor>

namespace helperlib {

inline QColor fromColorRef(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFFu), int((colorRef >> 8) & 0xFFu), int((colorRef >> 16) & 0xFFu));
}

inline quint32 toColorRef(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | (quint32(rgb.green()) << 8) | (quint32(rgb.blue()) << 16);
}

} // namespace helperlib
