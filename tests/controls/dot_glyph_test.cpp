/*
 * Checks the path from a cell's text to its lit dots: a few characters are swapped for others, the
 * signed CP932 code of the first character picks the Gothic or Mincho face, and a raster draws the
 * glyph in pure black and white. The face rules are tested as plain functions, apart from the
 * drawing. The raster keeps its face and weight between calls, so the tests that compare dots set
 * them in a fixed order.
 */
#include "controls/dot_glyph.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using controls::DotGlyphRaster;
using controls::faceForCell;
using controls::GlyphFace;

TEST(DotGlyph, SubstitutesFourCharactersOnly)
{
    struct Case {
        const char16_t *cell;
        const char16_t *drawn;
    };
    // Only a cell that consists of exactly one such character is replaced: the doubled bar stays
    // as it is. The arrow that ↓ turns into is not itself replaced.
    for (const Case c : {Case{u"丨", u"ー"}, Case{u"｜", u"－"}, Case{u"↓", u"→"}, Case{u"↑", u"←"},
                         Case{u"駅", u"駅"}, Case{u"丨丨", u"丨丨"}, Case{u"→", u"→"}}) {
        EXPECT_EQ(controls::substituteCellText(QString::fromUtf16(c.cell)), QString::fromUtf16(c.drawn));
    }
}

TEST(DotGlyph, SignedCp932CodeOfTheFirstCharacter)
{
    // Read as a signed 16-bit number a double-byte code is negative, here 0x8977 - 0x10000 =
    // -30345.
    EXPECT_EQ(controls::signedCp932Code(QStringLiteral("駅前")), qint16(0x8977));
    EXPECT_EQ(controls::signedCp932Code(QStringLiteral("ま")), qint16(0x82DC));
    EXPECT_EQ(controls::signedCp932Code(QStringLiteral("A駅")), 0x41);
    // A single byte above 0x7F stays positive (177), so the sign alone tells one-byte from
    // two-byte characters.
    EXPECT_EQ(controls::signedCp932Code(QStringLiteral("ｱ")), 0xB1); // half-width kana, one byte
    EXPECT_EQ(controls::signedCp932Code(QString()), 0);
}

struct FaceCase {
    qint16 fontMode;
    const char16_t *cell;
    GlyphFace face;
};

void PrintTo(const FaceCase &c, std::ostream *os)
{
    *os << "FontMode " << c.fontMode << " " << QString::fromUtf16(c.cell).toStdString();
}

class DotGlyphFace : public ::testing::TestWithParam<FaceCase> {};

TEST_P(DotGlyphFace, ChosenByTheCp932CodeOfTheCell)
{
    const FaceCase c = GetParam();
    EXPECT_EQ(faceForCell(c.fontMode, QString::fromUtf16(c.cell)), c.face);
}

// One-letter names keep the table of cases below readable.
constexpr auto G = GlyphFace::Gothic;
constexpr auto M = GlyphFace::Mincho;

// The characters sit on the borders of the code ranges, where a wrong comparison would show first.
// Modes outside 0 to 4 fall back to Gothic.
INSTANTIATE_TEST_SUITE_P(
    FontModes, DotGlyphFace,
    ::testing::Values(FaceCase{0, u"駅", G}, FaceCase{0, u"ま", G}, FaceCase{1, u"駅", M},
                      FaceCase{1, u"A", M},
                      // 2: kanji (0x889F on) and single bytes Gothic, 0x8140-0x889E Mincho
                      FaceCase{2, u"駅", G}, FaceCase{2, u"ま", M}, FaceCase{2, u"亜", G}, // 0x889F
                      FaceCase{2, u"①", M}, FaceCase{2, u"A", G}, FaceCase{2, u"纊", G}, // 0x8740, extension kanji
                      FaceCase{3, u"駅", M}, FaceCase{3, u"ま", G}, FaceCase{3, u"A", M},
                      // 4: full-width ０ (0x824F) to ｚ (0x829A) Gothic, the rest Mincho
                      FaceCase{4, u"Ａ", G}, FaceCase{4, u"０", G}, FaceCase{4, u"ｚ", G},
                      FaceCase{4, u"ぁ", M}, FaceCase{4, u"駅", M}, FaceCase{4, u"A", M},
                      FaceCase{-1, u"ま", G}, FaceCase{5, u"駅", G}));

TEST(DotGlyph, PrefixFacesByTsugiwaFontMode)
{
    EXPECT_EQ(controls::prefixFace(0, false), G);
    EXPECT_EQ(controls::prefixFace(0, true), G);
    EXPECT_EQ(controls::prefixFace(1, false), G);
    EXPECT_EQ(controls::prefixFace(1, true), M);
    EXPECT_EQ(controls::prefixFace(2, false), M);
    EXPECT_EQ(controls::prefixFace(2, true), M);
    EXPECT_EQ(controls::prefixFace(3, false), M);
    EXPECT_EQ(controls::prefixFace(3, true), G);
    // Unlike faceForCell, an unknown mode yields no face at all here instead of Gothic.
    EXPECT_FALSE(controls::prefixFace(-1, false).has_value());
    EXPECT_FALSE(controls::prefixFace(4, true).has_value());
}

TEST(DotGlyphRaster, RendersMonochromeAndLightsOnlyBlackPixels)
{
    DotGlyphRaster raster;
    const controls::CellDots dots = raster.render(QStringLiteral("駅"));
    int black = 0;
    for (int y = 0; y < controls::kCellDots; ++y) {
        for (int x = 0; x < controls::kCellDots; ++x) {
            const QRgb c = raster.image().pixel(x, y);
            // A grey pixel would mean the text was smoothed, and its dot could then be neither
            // clearly lit nor clearly dark.
            EXPECT_TRUE(c == qRgb(0, 0, 0) || c == qRgb(255, 255, 255)) << x << "," << y;
            black += c == qRgb(0, 0, 0);
            // Dots are stored row by row, so the bit index is y * kCellDots + x, and a black pixel
            // is a lit dot.
            EXPECT_EQ(dots.test(std::size_t(y * controls::kCellDots + x)), c == qRgb(0, 0, 0));
        }
    }
    // A kanji at 19 pixels fills a good part of the cell.
    EXPECT_GT(black, 60);
}

TEST(DotGlyphRaster, FacesAndBoldGiveDifferentDots)
{
    DotGlyphRaster raster;
    const auto gothic = raster.render(QStringLiteral("駅"));
    raster.setFace(GlyphFace::Mincho);
    const auto mincho = raster.render(QStringLiteral("駅"));
    // Back to Gothic first, so that the weight is the only difference from the first rendering.
    raster.setFace(GlyphFace::Gothic);
    raster.setBold(true);
    const auto bold = raster.render(QStringLiteral("駅"));
    EXPECT_NE(gothic, mincho);
    EXPECT_GT(bold.count(), gothic.count());
    EXPECT_TRUE(raster.render(QString()).none());
}

TEST(DotGlyphRaster, TopOffsetMovesTheGlyphDown)
{
    DotGlyphRaster raster;
    const auto firstRow = [](const controls::CellDots &dots) {
        for (std::size_t i = 0; i < dots.size(); ++i) {
            if (dots.test(i))
                return int(i) / controls::kCellDots;
        }
        // A cell without lit dots reports one row past the last, which no real glyph can return.
        return controls::kCellDots;
    };
    const int top = firstRow(raster.render(QStringLiteral("ま")));
    // Compares against the glyph's own top row, so the check does not depend on where the
    // installed font places it.
    EXPECT_EQ(firstRow(raster.render(QStringLiteral("ま"), 4)), top + 4);
}

} // namespace
