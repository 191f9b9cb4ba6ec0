#pragma once
// Latin text on the dot-matrix line. A Japanese name takes one square cell
// per character; an English name set that way would be stretched full-width
// letters. English is drawn instead as one run in a proportional face whose
// lines fit the cell's 18 dot rows, one dot per column of its pixels, so
// "Maebashi Station" reads as a board in Japan writes it.

#include "controls/dot_glyph.h"

#include <QString>

#include <bitset>
#include <vector>

namespace controls {

using DotColumn = std::bitset<kCellDots>; // bit j: row j from the top

struct LatinDots {
    std::vector<DotColumn> columns;
    int width() const { return int(columns.size()); }
};

// The proportional family Latin text is drawn in for a face: IPA P Gothic or
// P Mincho (installed with the Japanese faces), any sans or serif otherwise.
QString latinFamilyFor(GlyphFace face);

// The dot columns of text in that face; bold thickens the strokes. Pure
// black pixels of an unsmoothed rendering become dots, as for the cells.
LatinDots renderLatinDots(const QString &text, GlyphFace face, bool bold);

} // namespace controls
