#pragma once
// The lit segments of the fare panels in a decoded video frame. H.264 blurs
// an unlit segment into the panel's background, so a frame is read as lit
// against not lit only: for each of a panel's four cells, a 1 where the
// segment's middle shows the lit colour.

#include "controls/seven_segment_reader.h"
#include "support/board_reading.h"

#include <QImage>

#include <string>

namespace recordtest {

// Panel k (1..70) of the board whose top-left is at boardTopLeft; scale:
// the picture's pixels per board pixel.
inline std::string litSegments(const QImage &picture, QPoint boardTopLeft, int k, int scale = 1)
{
    using namespace controls::testing;
    const QColor lit(0xF8, 0xD2, 0x72), unlit(0x96, 0x96, 0x96), back(0x80, 0x80, 0x80);
    const SamplePixels &pixels = samplePixels(1, 0);
    std::string seen;
    for (int cell = 0; cell < 4; ++cell)
        for (int s = 0; s < 7; ++s) {
            const QPoint at = e2e::panelRect(k).topLeft() + QPoint(cell * cellWidth(0), 0) + pixels[std::size_t(s)];
            const QRgb px = picture.pixel(boardTopLeft + at * scale + QPoint(scale / 2, scale / 2));
            const int toLit = colourDistance(px, lit);
            seen += toLit < colourDistance(px, unlit) && toLit < colourDistance(px, back) ? '1' : '0';
        }
    return seen;
}

// All seventy panels, separated by spaces.
inline std::string litPanels(const QImage &picture, int scale = 1)
{
    std::string seen;
    for (int k = 1; k <= 70; ++k)
        seen += litSegments(picture, QPoint(0, 0), k, scale) + ' ';
    return seen;
}

} // namespace recordtest
