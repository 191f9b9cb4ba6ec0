#pragma once
// Turning one character cell into dots: the character is rendered into an
// 18 x 18 monochrome raster and every pure-black pixel becomes a lit dot.
// Rendering is done without smoothing so that a glyph's pixels are either
// black or white; a grey edge would be a dot that is neither lit nor unlit.

#include <QFont>
#include <QImage>
#include <QString>

#include <bitset>
#include <optional>

namespace controls {

// The two Japanese faces a cell can be rendered in.
enum class GlyphFace { Gothic, Mincho };

inline constexpr int kCellDots = 18;    // dots per row and per column of a cell
inline constexpr int kDotPitch = 3;     // pixels from one dot to the next
inline constexpr int kDotSize = 2;      // a lit dot is a 2 x 2 square
inline constexpr int kCellWidth = kCellDots * kDotPitch; // 54 pixels

// Pixel heights of the glyphs (14 pt and 12 pt at 96 dpi).
inline constexpr int kGlyphPixels = 19;
inline constexpr int kSmallGlyphPixels = 16;

// Lit dots of one cell, row-major: bit j * 18 + i is column i of row j.
using CellDots = std::bitset<kCellDots * kCellDots>;

// The characters the line cannot show well, drawn as their turned or
// horizontal counterparts ("丨" as "ー", "｜" as "－", "↓" as "→", "↑" as "←").
QString substituteCellText(const QString &cellText);

// CP932 code of the first character of text as a signed 16-bit number:
// double-byte codes are negative, single-byte codes 0 to 255, the empty text 0.
qint16 signedCp932Code(const QString &text);

// The face a name cell is rendered in for a FontMode (0 all Gothic,
// 1 all Mincho, 2 kanji Gothic and the rest Mincho, 3 the reverse of 2,
// 4 full-width digits and letters Gothic and the rest Mincho; any other
// mode is Gothic).
GlyphFace faceForCell(qint16 fontMode, const QString &cellText);

// Faces of the prefix "次は" by TsugiwaFontMode, for the first (次) or the
// second (は) character: 0 both Gothic, 1 は Mincho, 2 both Mincho, 3 は
// Gothic. Any other mode names no face: the raster keeps the one it has.
std::optional<GlyphFace> prefixFace(qint16 tsugiwaFontMode, bool second);

// Installed family name for a face: the Windows face when present, the IPA
// face otherwise, any Japanese-capable family as a last resort.
QString familyFor(GlyphFace face);

// The scratch raster. Keeps its font settings between renders, as the
// prefix drawing relies on the face left by the previous cell.
class DotGlyphRaster {
public:
    DotGlyphRaster();

    void setFace(GlyphFace face);
    GlyphFace face() const { return face_; }
    void setPixelSize(int pixels);
    int pixelSize() const { return pixelSize_; }
    void setBold(bool bold);
    bool bold() const { return bold_; }

    // Renders text black on white with the top of its line at (0, top) and
    // returns the dots of the pixels that are exactly black.
    CellDots render(const QString &text, int top = 0);

    const QImage &image() const { return image_; }

private:
    QFont currentFont() const;

    QImage image_;
    GlyphFace face_ = GlyphFace::Gothic;
    int pixelSize_ = kGlyphPixels;
    bool bold_ = false;
};

} // namespace controls
