#include "controls/segment_glyphs.h"

#include <QHash>
#include <QRectF>

#include <algorithm>
#include <cmath>

namespace controls::segment_glyphs {

namespace {

constexpr SegmentMask bit(Segment s) { return SegmentMask(1u << s); }

constexpr SegmentMask segs(std::initializer_list<Segment> list)
{
    SegmentMask m = 0;
    for (Segment s : list)
        m |= bit(s);
    return m;
}

// What a cell can show. Digits, "-" (the middle bar), "_", "=", the space
// (nothing lit), and the letters seven segments render legibly. A letter
// with only one readable form serves both cases (a and A both light the
// capital A); letters that need diagonals (K, M, V, W, X, Z) are not here
// and, like every other character, light nothing.
//
//   0 abcdef   1 bc       2 abdeg    3 abcdg    4 bcfg     5 acdfg
//   6 acdefg   7 abc      8 abcdefg  9 abcdfg   - g        _ d      = dg
//   A a abcefg   B b cdefg    C adef     c deg      D d bcdeg  E e adefg
//   F f aefg     G g acdef    H bcefg    h cefg     I ef       i e
//   J j bcde     L l def      N n ceg    O abcdef   o cdeg     P p abefg
//   Q q abcfg    R r eg       S s acdfg  T t defg   U bcdef    u cde
//   Y y bcdfg
const QHash<QChar, SegmentMask> &glyphTable()
{
    static const QHash<QChar, SegmentMask> table = [] {
        QHash<QChar, SegmentMask> t;
        auto add = [&t](const char *chars, SegmentMask m) {
            for (const char *c = chars; *c; ++c)
                t.insert(QLatin1Char(*c), m);
        };
        add("0O", segs({SegA, SegB, SegC, SegD, SegE, SegF}));
        add("1", segs({SegB, SegC}));
        add("2", segs({SegA, SegB, SegD, SegE, SegG}));
        add("3", segs({SegA, SegB, SegC, SegD, SegG}));
        add("4", segs({SegB, SegC, SegF, SegG}));
        add("5Ss", segs({SegA, SegC, SegD, SegF, SegG}));
        add("6", segs({SegA, SegC, SegD, SegE, SegF, SegG}));
        add("7", segs({SegA, SegB, SegC}));
        add("8", AllSegments);
        add("9", segs({SegA, SegB, SegC, SegD, SegF, SegG}));
        add("-", segs({SegG}));
        add("_", segs({SegD}));
        add("=", segs({SegD, SegG}));
        add(" ", 0);
        add("Aa", segs({SegA, SegB, SegC, SegE, SegF, SegG}));
        add("Bb", segs({SegC, SegD, SegE, SegF, SegG}));
        add("C", segs({SegA, SegD, SegE, SegF}));
        add("c", segs({SegD, SegE, SegG}));
        add("Dd", segs({SegB, SegC, SegD, SegE, SegG}));
        add("Ee", segs({SegA, SegD, SegE, SegF, SegG}));
        add("Ff", segs({SegA, SegE, SegF, SegG}));
        add("Gg", segs({SegA, SegC, SegD, SegE, SegF}));
        add("H", segs({SegB, SegC, SegE, SegF, SegG}));
        add("h", segs({SegC, SegE, SegF, SegG}));
        add("I", segs({SegE, SegF}));
        add("i", segs({SegE}));
        add("Jj", segs({SegB, SegC, SegD, SegE}));
        add("Ll", segs({SegD, SegE, SegF}));
        add("Nn", segs({SegC, SegE, SegG}));
        add("o", segs({SegC, SegD, SegE, SegG}));
        add("Pp", segs({SegA, SegB, SegE, SegF, SegG}));
        add("Qq", segs({SegA, SegB, SegC, SegF, SegG}));
        add("Rr", segs({SegE, SegG}));
        add("Tt", segs({SegD, SegE, SegF, SegG}));
        add("U", segs({SegB, SegC, SegD, SegE, SegF}));
        add("u", segs({SegC, SegD, SegE}));
        add("Yy", segs({SegB, SegC, SegD, SegF, SegG}));
        return t;
    }();
    return table;
}

// Where a design puts its segments in a cell of one size, in whole pixels:
// the box the segments fill (left, top inclusive; right, bottom exclusive)
// and the bar thickness. The box leaves a margin of two or three pixels
// between neighbouring cells. Bottom minus top minus thickness is even, so
// the middle bar sits on whole pixel rows too.
struct Box {
    int left, top, right, bottom, thickness;
};

// Index 0 to 3 is the DegitSize; cells are 13 x 20, 17 x 26, 19 x 29 and
// 11 x 15 pixels.
using SizeTable = std::array<Box, 4>;

// A: thin bars, mitred ends.
constexpr SizeTable kBoxesA = {{
    {2, 1, 11, 19, 2}, {3, 1, 14, 25, 2}, {3, 1, 16, 28, 3}, {2, 1, 9, 15, 2},
}};
// B: the bold face of the fare panels; it leans by about a pixel to each
// side of the middle bar at the board's cell size.
constexpr SizeTable kBoxesB = {{
    {2, 1, 12, 18, 3}, {3, 1, 15, 24, 3}, {3, 1, 17, 27, 4}, {2, 1, 10, 15, 2},
}};
// C: square blocks, upright, a little wider for the bars across.
constexpr SizeTable kBoxesC = {{
    {2, 1, 12, 19, 2}, {2, 1, 15, 24, 3}, {3, 1, 17, 28, 3}, {2, 1, 10, 15, 2},
}};

// Every box puts the middle bar on whole pixel rows.
constexpr bool middleOnWholeRows(const SizeTable &boxes)
{
    for (const Box &b : boxes)
        if ((b.bottom - b.top - b.thickness) % 2 != 0)
            return false;
    return true;
}
static_assert(middleOnWholeRows(kBoxesA) && middleOnWholeRows(kBoxesB) && middleOnWholeRows(kBoxesC));

constexpr double kSlantB = 0.12; // horizontal shift per pixel of height

// Half the seam between two mitred ends, along the bar: with the mitre at 45
// degrees this keeps pixel centres off the edges, and at one device pixel
// per pixel it leaves exactly one unlit pixel on the diagonal between bars.
constexpr double kHalfSeam = 0.5;

Box boxOf(Design design, int degitSize)
{
    const int i = degitSize >= 0 && degitSize <= 3 ? degitSize : 0;
    switch (design) {
    case Design::B: return kBoxesB[size_t(i)];
    case Design::C: return kBoxesC[size_t(i)];
    case Design::A: break;
    }
    return kBoxesA[size_t(i)];
}

// Mitred segments: each corner square of the box is split along its
// diagonal between the two bars that meet there, each middle square into
// four triangles, and every end is then pulled back by kHalfSeam.
std::array<QPolygonF, SegmentCount> mitredSegments(const Box &b)
{
    const double l = b.left, r = b.right, top = b.top, bot = b.bottom, t = b.thickness;
    const double h = t / 2, m = (top + bot) / 2, g = kHalfSeam;
    auto upright = [&](double x, double dir, double y0, double y1, double ydir) {
        // x: the outer edge, dir: +1 inwards to the right, -1 to the left;
        // y0: the corner end, y1: the middle end, ydir: +1 downwards.
        return QPolygonF({{x, y0 + ydir * g}, {x + dir * t, y0 + ydir * (t + g)},
                          {x + dir * t, y1 - ydir * (h + g)}, {x + dir * h, y1 - ydir * g},
                          {x, y1 - ydir * (h + g)}});
    };
    auto across = [&](double y, double dir) {
        return QPolygonF({{l + g, y}, {r - g, y}, {r - t - g, y + dir * t}, {l + t + g, y + dir * t}});
    };
    return {{
        across(top, +1),               // a
        upright(r, -1, top, m, +1),    // b
        upright(r, -1, bot, m, -1),    // c
        across(bot, -1),               // d
        upright(l, +1, bot, m, -1),    // e
        upright(l, +1, top, m, +1),    // f
        QPolygonF({{l + h + g, m}, {l + t + g, m - h}, {r - t - g, m - h}, {r - h - g, m},
                   {r - t - g, m + h}, {l + t + g, m + h}}), // g
    }};
}

// Square blocks: the upright bars run to the corners, so a "1" is one long
// bar; the bars a, g and d fit between them with a one-pixel gap.
std::array<QPolygonF, SegmentCount> squareSegments(const Box &b)
{
    const double l = b.left, r = b.right, top = b.top, bot = b.bottom, t = b.thickness;
    const double h = t / 2, m = (top + bot) / 2;
    auto rect = [](double x0, double y0, double x1, double y1) {
        return QPolygonF(QRectF(QPointF(x0, y0), QPointF(x1, y1)));
    };
    const double inL = l + t + 1, inR = r - t - 1;
    return {{
        rect(inL, top, inR, top + t),   // a
        rect(r - t, top, r, m - h),     // b
        rect(r - t, m + h, r, bot),     // c
        rect(inL, bot - t, inR, bot),   // d
        rect(l, m + h, l + t, bot),     // e
        rect(l, top, l + t, m - h),     // f
        rect(inL, m - h, inR, m + h),   // g
    }};
}

std::array<QPointF, SegmentCount> centresOf(const Box &b)
{
    const double l = b.left, r = b.right, top = b.top, bot = b.bottom, t = b.thickness;
    const double h = t / 2, m = (top + bot) / 2, cx = (l + r) / 2;
    // The middle of the upright bars between the bars across, whichever
    // of them holds the corners.
    const double upper = (top + t + m - h) / 2, lower = (m + h + bot - t) / 2;
    return {{{cx, top + h}, {r - h, upper}, {r - h, lower}, {cx, bot - h},
             {l + h, lower}, {l + h, upper}, {cx, m}}};
}

} // namespace

SegmentMask segmentsOf(QChar c) { return glyphTable().value(c, 0); }

Design designForStyle(int degitStyle)
{
    if (degitStyle == 1)
        return Design::B;
    if (degitStyle == 2)
        return Design::C;
    return Design::A;
}

QSize cellSize(int degitSize)
{
    switch (degitSize) {
    case 1: return {17, 26};
    case 2: return {19, 29};
    case 3: return {11, 15};
    default: return {13, 20};
    }
}

CellOutline cellOutline(Design design, int degitSize)
{
    const Box box = boxOf(design, degitSize);
    const double slant = design == Design::B ? kSlantB : 0;
    const double middle = (box.top + box.bottom) / 2.0;
    // Leaning designs: the top moves right, the bottom left.
    auto lean = [&](QPointF &q) { q.rx() += slant * (middle - q.y()); };
    CellOutline out;
    out.segments = design == Design::C ? squareSegments(box) : mitredSegments(box);
    out.centres = centresOf(box);
    for (int s = 0; s < SegmentCount; ++s) {
        for (QPointF &q : out.segments[size_t(s)])
            lean(q);
        lean(out.centres[size_t(s)]);
    }
    return out;
}

} // namespace controls::segment_glyphs
