#include "controls/segment_glyphs.h"

#include <QHash>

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

// Proportions of a design, as fractions of the cell width (thickness, gap,
// margin) or height (vertical margin). The thickness is the design's only
// weight: the panels are always drawn at this "bold" weight, with no extra
// spacing between cells.
struct Proportions {
    double thickness;
    double gap;     // between the ends of neighbouring segments
    double marginX; // keeps neighbouring cells apart
    double marginY;
    double slant;   // horizontal shift per pixel of height
    bool pointed;   // hexagonal ends, or square ends
};

Proportions proportionsOf(Design design)
{
    switch (design) {
    case Design::B:
        return {0.20, 0.05, 0.09, 0.08, 0.10, true};
    case Design::C:
        return {0.17, 0.06, 0.14, 0.08, 0.0, false};
    case Design::A:
        break;
    }
    return {0.18, 0.05, 0.14, 0.08, 0.0, true};
}

// A segment around its centreline, which is horizontal or vertical.
QPolygonF bar(QPointF from, QPointF to, double t, double gap, bool pointed)
{
    const bool horizontal = from.y() == to.y();
    const QPointF along = horizontal ? QPointF(1, 0) : QPointF(0, 1);
    const QPointF across = horizontal ? QPointF(0, 1) : QPointF(1, 0);
    const double h = t / 2;
    const QPointF a = from + along * gap;
    const QPointF b = to - along * gap;
    if (!pointed)
        return QPolygonF({a + along * h - across * h, b - along * h - across * h,
                          b - along * h + across * h, a + along * h + across * h});
    return QPolygonF({a, a + along * h - across * h, b - along * h - across * h, b,
                      b - along * h + across * h, a + along * h + across * h});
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

CellOutline cellOutline(Design design, QSize cell)
{
    const Proportions p = proportionsOf(design);
    const double w = cell.width(), hgt = cell.height();
    // Whole-pixel thickness and margins keep the straight edges crisp.
    const double t = std::max(2.0, std::round(p.thickness * w)), gap = p.gap * w;
    const double y0 = std::round(p.marginY * hgt), y1 = hgt - y0;
    const double shearRoom = p.slant * (hgt / 2 - y0);
    const double x0 = std::round(p.marginX * w + shearRoom), x1 = w - x0;
    // Centrelines of the segments: the outer edges touch the margins.
    const double xl = x0 + t / 2, xr = x1 - t / 2;
    const double yt = y0 + t / 2, yb = y1 - t / 2, ym = (yt + yb) / 2;
    const std::array<std::pair<QPointF, QPointF>, SegmentCount> lines = {{
        {{xl, yt}, {xr, yt}}, // a
        {{xr, yt}, {xr, ym}}, // b
        {{xr, ym}, {xr, yb}}, // c
        {{xl, yb}, {xr, yb}}, // d
        {{xl, ym}, {xl, yb}}, // e
        {{xl, yt}, {xl, ym}}, // f
        {{xl, ym}, {xr, ym}}, // g
    }};
    // Slanted designs lean to the right: the top moves right, the bottom left.
    auto shear = [&](QPointF q) { return QPointF(q.x() + p.slant * (hgt / 2 - q.y()), q.y()); };
    CellOutline out;
    for (int s = 0; s < SegmentCount; ++s) {
        auto [from, to] = lines[s];
        // Square ends: the bars a, g and d run over the corners and the
        // upright bars fit between them.
        const double reach = from.y() == to.y() ? t : 0;
        if (!p.pointed) {
            from.rx() -= reach;
            to.rx() += reach;
        }
        QPolygonF poly = bar(from, to, t, gap, p.pointed);
        for (QPointF &q : poly)
            q = shear(q);
        out.segments[s] = poly;
        out.centres[s] = shear((lines[s].first + lines[s].second) / 2);
    }
    return out;
}

} // namespace controls::segment_glyphs
