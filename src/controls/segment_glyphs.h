#pragma once
// The cells of a seven-segment panel: which segments light for a character,
// the cell size of each DegitSize, and the segment outlines of the three
// digit designs. Segments are numbered the usual way:
//
//      -a-
//     f   b
//      -g-
//     e   c
//      -d-

#include <QPointF>
#include <QPolygonF>
#include <QSize>

#include <array>

namespace controls::segment_glyphs {

enum Segment { SegA, SegB, SegC, SegD, SegE, SegF, SegG, SegmentCount };

// One bit per segment, bit n for Segment n.
using SegmentMask = quint8;
constexpr SegmentMask AllSegments = 0x7F;

// The lit segments of a character; a character a seven-segment cell cannot
// show lights nothing (the table is in segment_glyphs.cpp).
SegmentMask segmentsOf(QChar c);

// The three digit designs, named after the digit faces they stand in for.
enum class Design {
    A, // "M_DegitA": upright segments, mitred ends
    B, // "M_DegitB": the fare panels' face, bold segments leaning right
    C, // "M_DegitC": upright block segments with square ends
};

// DegitStyle 1 gives B, 2 gives C, anything else A.
Design designForStyle(int degitStyle);

// Cell width and panel height in pixels at 96 dpi: 13 x 20, 17 x 26, 19 x 29
// and 11 x 15 for DegitSize 0 to 3; any other size is treated as 0.
QSize cellSize(int degitSize);

// The outlines of the seven segments of a cell of the given DegitSize, in
// pixels from the cell's top left, and the point in the middle of each
// segment.
//
// Every upright edge lies on the pixel grid and the mitres run at 45 degrees
// with no pixel centre on them, so at one device pixel per pixel, filled
// without antialiasing (pixel centres decide), each segment is a solid bar
// with a one-pixel seam to its neighbours; the leaning design comes out as
// even steps. On denser screens the same outlines, antialiased, are smooth.
struct CellOutline {
    std::array<QPolygonF, SegmentCount> segments;
    std::array<QPointF, SegmentCount> centres;
};
CellOutline cellOutline(Design design, int degitSize);

} // namespace controls::segment_glyphs
