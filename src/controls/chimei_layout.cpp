#include "chimei_layout.h"

#include "dot_glyph.h"
#include "helperlib/cp932.h"

#include <array>

namespace controls {

namespace {

struct Placement {
    int first;
    int pitch;
};

// Names of one to eight cells are centred on the line (middle near x = 215);
// beside the prefix, names of one to six cells are centred on x 108 to 431.
constexpr std::array<Placement, 9> kPlain{{
    {0, 0}, {188, 0}, {135, 108}, {81, 108}, {67, 81}, {27, 81}, {21, 66}, {18, 57}, {0, kCellWidth}}};
constexpr std::array<Placement, 7> kWithPrefix{{
    {108, 0}, {242, 0}, {188, 108}, {162, 81}, {135, 72}, {135, 54}, {108, kCellWidth}}};

template <std::size_t N>
Placement lookup(const std::array<Placement, N> &table, int cells)
{
    return table[std::size_t(qMin(cells, int(N) - 1))];
}

} // namespace

ChimeiLayout chimeiLayout(int byteLength, bool prefix)
{
    ChimeiLayout layout;
    // A trailing single byte gets a cell of its own, so it is never drawn on
    // top of its neighbour or beyond the end of the strip.
    layout.cells = (qMax(byteLength, 0) + 1) / 2;
    const int lineCells = layout.cells + (prefix ? kPrefixCells : 0);
    const Placement place = prefix ? lookup(kWithPrefix, layout.cells) : lookup(kPlain, layout.cells);
    layout.first = place.first;
    layout.pitch = place.pitch;
    layout.scrolls = lineCells > kLineWidth / kCellWidth;
    if (lineCells >= kLineWidth / kCellWidth)
        layout.stripWidth = lineCells * kCellWidth;
    layout.initialLeft = layout.cells > kLineWidth / kCellWidth ? kLineWidth : 0;
    return layout;
}

QStringList chimeiCells(const QString &text)
{
    // The same cut as MidB_ASCII(text, 2 * i + 1, 2) for every cell, with the
    // text encoded once rather than once per cell.
    const QByteArray bytes = helperlib::toCp932(text);
    const qsizetype cells = (bytes.size() + 1) / 2;
    QStringList result;
    result.reserve(cells);
    for (qsizetype i = 0; i < cells; ++i)
        result.append(helperlib::fromCp932(bytes.mid(2 * i, 2)));
    return result;
}

} // namespace controls
