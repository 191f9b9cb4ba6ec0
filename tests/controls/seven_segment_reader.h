#pragma once
// Reads a rendered digit panel the way a viewer does: for every cell, which
// segments show the lit colour, sampled at the middle of each segment of the
// panel's design.

#include "controls/segment_glyphs.h"
#include "controls/seven_segment.h"
#include "helperlib/colorref.h"

#include <QString>

#include <cmath>
#include <cstdlib>

namespace controls::testing {

enum class Shade { Background, Unlit, Lit };

inline int colourDistance(QRgb a, QColor b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green()) + std::abs(qBlue(a) - b.blue());
}

// Which of the panel's three colours the pixel under a logical point is closest to.
inline Shade shadeAt(const M_Degit &panel, QPointF logical)
{
    const QImage &image = panel.image();
    const qreal dpr = image.devicePixelRatio();
    const QPoint device(int(std::floor(logical.x() * dpr)), int(std::floor(logical.y() * dpr)));
    if (!image.rect().contains(device))
        return Shade::Background;
    const QRgb px = image.pixel(device);
    const int back = colourDistance(px, helperlib::fromColorRef(panel.BackColor()));
    const int unlit = colourDistance(px, helperlib::fromColorRef(panel.BaseForeColor()));
    const int lit = colourDistance(px, helperlib::fromColorRef(panel.DegitForeColor()));
    if (lit <= unlit && lit <= back)
        return Shade::Lit;
    return unlit <= back ? Shade::Unlit : Shade::Background;
}

// One character per cell, left to right: the character whose segments are
// lit (a space when every segment is unlit), '.' when the cell shows no
// segments at all (background only), '?' for anything else.
inline QString readCells(const M_Degit &panel)
{
    namespace g = controls::segment_glyphs;
    static const QString candidates = QStringLiteral(" 0123456789-_=AbCcdEFGHhIiJLnoPqrtUuy");
    const QSize cell = g::cellSize(panel.DegitSize());
    const auto outline = g::cellOutline(g::designForStyle(panel.DegitStyle()), cell);
    QString cells;
    for (int i = 0; i < panel.Keta(); ++i) {
        g::SegmentMask lit = 0;
        int background = 0;
        for (int s = 0; s < g::SegmentCount; ++s) {
            const Shade shade = shadeAt(panel, outline.centres[s] + QPointF(i * cell.width(), 0));
            if (shade == Shade::Lit)
                lit |= g::SegmentMask(1u << s);
            background += shade == Shade::Background;
        }
        QChar seen = QLatin1Char('?');
        if (background == g::SegmentCount)
            seen = QLatin1Char('.');
        else if (background == 0)
            for (QChar c : candidates)
                if (g::segmentsOf(c) == lit) {
                    seen = c;
                    break;
                }
        cells.append(seen);
    }
    return cells;
}

} // namespace controls::testing
