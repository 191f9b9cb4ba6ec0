#pragma once
// Where the cells of a stop name go on the dot-matrix line: how many cells,
// the x of the first, the distance between them, how wide the strip is and
// whether the name scrolls. Plain arithmetic on the name's CP932 byte count,
// so the layout is the same whatever the font.

#include <QString>
#include <QStringList>

namespace controls {

inline constexpr int kLineWidth = 432;   // eight 54-pixel cells
inline constexpr int kPrefixCells = 2;   // "次は" takes the first two cells

struct ChimeiLayout {
    int cells = 0;        // cells of the name (byte pairs, a last odd byte counted as one)
    int first = 0;        // x of the first name cell in the strip
    int pitch = 0;        // x distance from one name cell to the next
    int stripWidth = kLineWidth;
    int initialLeft = 0;  // strip position before any scrolling
    bool scrolls = false;

    int cellX(int index) const { return first + pitch * index; }
};

// Layout of a name of byteLength CP932 bytes, with or without the prefix.
ChimeiLayout chimeiLayout(int byteLength, bool prefix);

// The name cut into two-byte cells by byte position; a double-byte
// character that starts on an odd byte is split across two cells.
QStringList chimeiCells(const QString &text);

} // namespace controls
