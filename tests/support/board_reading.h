#pragma once
// Reading the board off a screenshot: where the fare panels sit and which
// digits they show, from the colour of the pixel in the middle of each
// segment.

#include "controls/seven_segment_reader.h"

#include <QImage>
#include <QRect>

namespace e2e {

// Fare panel k (1..70) on the board, in board pixels.
inline QRect panelRect(int k)
{
    static constexpr int Left[] = {25, 81, 136, 191, 245, 300, 355, 409, 464, 520};
    static constexpr int Top[] = {127, 167, 206, 245, 284, 323, 364};
    return {Left[(k - 1) % 10], Top[(k - 1) / 10], 52, 20};
}

// The stop-name line on the board, in board pixels.
inline constexpr QRect StopNameRect(83, 26, 432, 55);

// The four cells of panel k as the fare panels draw them (leaning bold
// digits, size 0, lit 0x72D2F8, unlit 0x969696 on 0x808080): a digit, ' '
// for a cell with every segment unlit, '?' for anything else.
inline QString readPanel(const QImage &shot, QPoint boardTopLeft, int k)
{
    using namespace controls::testing;
    const QColor lit(0xF8, 0xD2, 0x72), unlit(0x96, 0x96, 0x96), back(0x80, 0x80, 0x80);
    const SamplePixels &pixels = samplePixels(1, 0);
    const QPoint origin = boardTopLeft + panelRect(k).topLeft();
    QString cells;
    for (int cell = 0; cell < 4; ++cell) {
        unsigned mask = 0;
        bool clear = true;
        for (int s = 0; s < 7; ++s) {
            const QRgb px = shot.pixel(origin + QPoint(cell * cellWidth(0), 0) + pixels[std::size_t(s)]);
            const int toLit = colourDistance(px, lit), toUnlit = colourDistance(px, unlit);
            clear = clear && std::min(toLit, toUnlit) < colourDistance(px, back);
            if (toLit < toUnlit)
                mask |= 1u << s;
        }
        QChar seen = QLatin1Char('?');
        for (const Pattern &p : kPatterns)
            if (clear && maskOf(p.segments) == mask) {
                seen = QLatin1Char(p.c);
                break;
            }
        cells.append(seen);
    }
    return cells;
}

} // namespace e2e
