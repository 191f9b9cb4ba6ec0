/*
 * Checks what a panel draws by setting it up, taking its image and either reading the cells back
 * as characters or comparing pixels. Reading back relies on the sample points and patterns of the
 * reader, which are kept apart from the control. Order matters in the setup: Keta limits other
 * settings, and a new ZeroMode shows only once the value is set again.
 */
#include "seven_segment_reader.h"

#include "controls/seven_segment.h"

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

using controls::M_Degit;
using controls::testing::readCells;

namespace {

struct RenderCase {
    // The type counts as well as the content: an empty QString and the number 0 follow different
    // zero rules.
    QVariant value;
    qint16 keta, zeroMode, fillZero, shift;
    const char *cells; // what each cell shows; ' ' = every segment unlit
};

// Sets the panel up the way the board does: settings first, then the value.
void show(M_Degit &panel, const RenderCase &c)
{
    // Keta goes first because it caps FillZero and Shift: set earlier, they would be cut to the
    // limits of the default four cells.
    panel.setKeta(c.keta);
    panel.setZeroMode(c.zeroMode);
    panel.setFillZero(c.fillZero);
    panel.setShift(c.shift);
    // Last, since setting ZeroMode alone does not redraw the value.
    panel.setValue(c.value);
}

// In the cases below ZeroMode 0 leaves the number 0 blank and mode 1 shows it, both showing -1 as
// it is. Modes 2 and 3 show -1 as 0. Empty text stays blank in modes 0 and 2 and becomes 0 in mode
// 3.
TEST(SevenSegmentRender, ValuesZeroRulesFillAndShift)
{
    // Text is right-aligned and loses its left end when too long: 123 in two cells shows 23.
    // FillZero is a least number of digits that counts neither sign nor leading space, so with 3,
    // -1 gives -001, " 12" gives 012 and 1234 stays. Shift moves the text left by that many cells.
    const RenderCase cases[] = {
        {0, 4, 0, 0, 0, "    "},
        {0, 4, 1, 0, 0, "   0"},
        {0, 4, 1, 3, 0, " 000"},
        {-1, 4, 0, 0, 0, "  -1"},
        {-1, 4, 1, 0, 0, "  -1"},
        {-1, 4, 2, 0, 0, "   0"},
        {-1, 4, 3, 0, 0, "   0"},
        {QString(), 4, 2, 0, 0, "    "},
        {QString(), 4, 3, 0, 0, "   0"},
        {QString(), 4, 0, 0, 0, "    "},
        {123, 2, 0, 0, 0, "23"},
        {12, 4, 0, 0, 1, " 12 "},
        {12, 4, 0, 0, 2, "12  "},
        {7, 4, 0, 3, 0, " 007"},
        {-1, 4, 0, 3, 0, "-001"},
        {1234, 4, 0, 3, 0, "1234"},
        {250, 4, 0, 0, 0, " 250"},
        {qint16(1450), 4, 0, 0, 0, "1450"},
        {QStringLiteral(" 12"), 4, 0, 3, 0, " 012"},
        {QStringLiteral(" "), 4, 0, 0, 0, "    "},
        {9.0, 2, 0, 0, 0, " 9"},
        {0.0, 2, 1, 2, 0, "00"},
        {QStringLiteral("AbC"), 4, 0, 0, 0, " AbC"},
        {QStringLiteral("1.5"), 4, 0, 0, 0, " 1 5"}, // no decimal point: an unlit cell
        {QStringLiteral("8888"), 4, 0, 0, 0, "8888"},
        {12345, 15, 0, 0, 0, "          12345"},
    };
    for (const auto &c : cases) {
        M_Degit panel;
        show(panel, c);
        EXPECT_EQ(readCells(panel), QString::fromLatin1(c.cells))
            << "value " << c.value.toString().toStdString() << " keta " << c.keta << " zero "
            << c.zeroMode << " fill " << c.fillZero << " shift " << c.shift;
    }
}

// Every character in every design and size lights exactly its segments,
// and the others show the unlit colour.
TEST(SevenSegmentRender, EveryDesignAndSizeLightsEachCharactersSegments)
{
    // Style 5 stands for the unknown styles, which must draw like style 0.
    for (qint16 style : {0, 1, 2, 5})
        for (qint16 size : {0, 1, 2, 3})
            controls::testing::expectEveryPattern(style, size);
}

TEST(SevenSegmentRender, AWholeRowOfCellsReadsBackInEveryDesignAndSize)
{
    // The 37 characters of the table in one string, cut below into pieces that fill the widest
    // panel.
    QString text;
    for (const auto &pattern : controls::testing::kPatterns)
        text.append(QLatin1Char(pattern.c));
    for (qint16 style : {0, 1, 2})
        for (qint16 size : {0, 1, 2, 3}) {
            M_Degit panel;
            panel.setKeta(15);
            panel.setDegitSize(size);
            panel.setDegitStyle(style);
            // The pieces have 15, 15 and 7 characters; the last one is right-aligned behind eight
            // unlit cells, hence the padding in the comparison.
            for (qsizetype from = 0; from < text.size(); from += 15) {
                const QString part = text.mid(from, 15);
                panel.setValue(part);
                EXPECT_EQ(readCells(panel), part.rightJustified(15, QLatin1Char(' ')))
                    << "style " << style << " size " << size;
            }
        }
}

// At one device pixel per pixel every pixel is the background, the unlit or
// the lit colour: solid bars on the pixel grid, no half-lit blends that blur
// small digits into blobs.
TEST(SevenSegmentRender, OnePixelPerPixelDrawsOnlyThePanelsThreeColours)
{
    for (qint16 style : {0, 1, 2})
        for (qint16 size : {0, 1, 2, 3}) {
            M_Degit panel;
            panel.setDegitSize(size);
            panel.setDegitStyle(style);
            panel.setValue(QStringLiteral("1-70"));
            // The three-colour rule holds only at this ratio, so the test stops here on a denser
            // screen.
            ASSERT_EQ(panel.image().devicePixelRatio(), 1.0);
            // The default background, unlit and lit colours, in that order; the lit count below
            // relies on the last place.
            const QRgb colours[] = {QColor(0x80, 0x80, 0x80).rgb(), QColor(150, 150, 150).rgb(),
                                    QColor(248, 210, 114).rgb()};
            int others = 0, lit = 0;
            for (int y = 0; y < panel.image().height(); ++y)
                for (int x = 0; x < panel.image().width(); ++x) {
                    const QRgb px = panel.image().pixel(x, y);
                    // Counted rather than checked pixel by pixel, so a bad look gives one failure
                    // and not hundreds.
                    others += std::find(std::begin(colours), std::end(colours), px) == std::end(colours);
                    lit += px == colours[2];
                }
            EXPECT_EQ(others, 0) << "style " << style << " size " << size;
            // A panel that drew nothing would also have no foreign colours.
            EXPECT_GT(lit, 0) << "style " << style << " size " << size;
        }
}

TEST(SevenSegmentRender, LetterCasesWithOneFormShareIt)
{
    M_Degit panel;
    panel.setKeta(6);
    // The letters a, e and s are drawn as A, E and 5, and B and T as b and t. The s reads as 5
    // because both light the same segments and the reader's table has only the 5.
    panel.setValue(QStringLiteral("aBeFsT"));
    EXPECT_EQ(readCells(panel), QStringLiteral("AbEF5t"));
}

TEST(SevenSegmentRender, CharactersWithoutASegmentFormStayUnlit)
{
    M_Degit panel;
    // X and + still take up a cell each, so the 1 and the 2 keep their distance.
    panel.setValue(QStringLiteral("1X+2"));
    EXPECT_EQ(readCells(panel), QStringLiteral("1  2"));
}

TEST(SevenSegmentRender, PanelSizeFollowsKetaAndDegitSize)
{
    // The width is Keta times the cell width, such as 4 x 17 = 68 for size 1, and the height
    // depends on the size alone. Size 7 falls back to size 0, giving one cell of 13 x 20.
    const struct { qint16 size, keta; QSize expected; } cases[] = {
        {0, 4, {52, 20}}, {1, 4, {68, 26}}, {2, 2, {38, 29}}, {3, 3, {33, 15}}, {7, 1, {13, 20}},
    };
    for (const auto &c : cases) {
        M_Degit panel;
        panel.setKeta(c.keta);
        panel.setDegitSize(c.size);
        EXPECT_EQ(panel.size(), c.expected) << "size " << c.size << " keta " << c.keta;
        // The image is measured in device pixels, the widget in logical ones.
        EXPECT_EQ(panel.image().size(), c.expected * panel.devicePixelRatioF());
    }
}

TEST(SevenSegmentRender, ColoursAreColorRefValues)
{
    M_Degit panel;
    // Each colour sets a single channel, so swapped red and blue bytes cannot go unnoticed.
    panel.setBackColor(0x000010);      // red 0x10
    panel.setBaseForeColor(0x003000);  // green 0x30
    panel.setDegitForeColor(0xC00000); // blue 0xC0
    panel.setValue(QStringLiteral("1"));
    const auto &pixels = controls::testing::samplePixels(0, 0);
    const QImage &img = panel.image();
    const qreal dpr = img.devicePixelRatio();
    // Takes a logical point and scales it, because pixel() counts device pixels.
    auto at = [&](QPointF p) { return QColor(img.pixel(int(p.x() * dpr), int(p.y() * dpr))); };
    EXPECT_EQ(at({0, 0}), QColor(0x10, 0, 0));
    // The lone 1 stands in the fourth cell, which starts at 3 x 13 = 39; the added halves aim at
    // the pixel's centre.
    EXPECT_EQ(at(QPointF(pixels[0]) + QPointF(39.5, 0.5)), QColor(0, 0x30, 0)); // a: unlit
    EXPECT_EQ(at(QPointF(pixels[1]) + QPointF(39.5, 0.5)), QColor(0, 0, 0xC0)); // b: lit
}

TEST(SevenSegmentRender, BackColorRedrawsTheValueOnTheNewBackground)
{
    M_Degit panel;
    panel.setValue(42);
    // The bytes are blue 0x40, green 0x20 and red 0x10, the reverse of the QColor order below.
    panel.setBackColor(0x402010);
    EXPECT_EQ(QColor(panel.image().pixel(0, 0)), QColor(0x10, 0x20, 0x40));
    EXPECT_EQ(readCells(panel), QStringLiteral("  42"));
}

TEST(SevenSegmentRender, ANewPanelShowsOnlyItsBackground)
{
    M_Degit panel;
    // Dots, not spaces: although Value() is 0 from the start, not even unlit segments are drawn
    // yet.
    EXPECT_EQ(readCells(panel), QStringLiteral("...."));
    EXPECT_EQ(QColor(panel.image().pixel(0, 0)), QColor(0x80, 0x80, 0x80));
}

TEST(SevenSegmentRender, ZeroModeAloneLeavesTheDisplayUntilValueIsSetAgain)
{
    M_Degit panel;
    panel.setValue(0);
    panel.setZeroMode(1);
    EXPECT_EQ(readCells(panel), QStringLiteral("    "));
    // Sets the value it already has, so setValue must redraw even when the value is unchanged.
    panel.setValue(panel.Value());
    EXPECT_EQ(readCells(panel), QStringLiteral("   0"));
}

TEST(SevenSegmentRender, ResizingKeepsWhatThePanelShows)
{
    M_Degit panel;
    panel.setValue(37);
    panel.resize(52, 20);
    // Leaves the size that fits four cells and comes back, so the image must be rebuilt with its
    // content.
    panel.resize(60, 24);
    panel.resize(52, 20);
    EXPECT_EQ(panel.image().size(), QSize(52, 20) * panel.devicePixelRatioF());
    EXPECT_EQ(readCells(panel), QStringLiteral("  37"));
}

TEST(SevenSegmentRender, TheThreeDesignsLookDifferent)
{
    QImage looks[3];
    for (qint16 style : {0, 1, 2}) {
        M_Degit panel;
        panel.setDegitStyle(style);
        // With every segment lit in all three, only the shape of the segments can make the images
        // differ.
        panel.setValue(8888);
        // The copy is needed because the panel is gone at the end of each pass.
        looks[style] = panel.image();
    }
    EXPECT_NE(looks[0], looks[1]);
    EXPECT_NE(looks[0], looks[2]);
    EXPECT_NE(looks[1], looks[2]);
}

struct LookChange {
    const char *name;
    // Applied both to a panel that has already drawn and to an untouched one.
    std::function<void(M_Degit &)> change;
};

// A panel that has drawn in one look and is then changed must look exactly
// like a panel set up in the new look from the start.
TEST(SevenSegmentRender, ChangingTheLookMatchesAFreshPanel)
{
    const LookChange changes[] = {
        {"DegitStyle", [](M_Degit &p) { p.setDegitStyle(2); }},
        {"DegitSize", [](M_Degit &p) { p.setDegitSize(1); }},
        {"Keta", [](M_Degit &p) { p.setKeta(6); }},
        {"DegitForeColor", [](M_Degit &p) { p.setDegitForeColor(0x0000FF); }},
        {"BaseForeColor", [](M_Degit &p) { p.setBaseForeColor(0x202020); }},
        {"BackColor", [](M_Degit &p) { p.setBackColor(0x000000); }},
    };
    for (const auto &c : changes) {
        M_Degit changed;
        // With its sign this value fills all four default cells.
        changed.setValue(-305);
        c.change(changed);
        M_Degit fresh;
        // The same change, but before the value, so nothing drawn in the old look can remain in
        // this image.
        c.change(fresh);
        fresh.setValue(-305);
        EXPECT_EQ(changed.image(), fresh.image()) << c.name;
        // Equal images could both be wrong, so the text is read too. Only its end is compared
        // because six cells put two blanks in front.
        EXPECT_TRUE(readCells(changed).endsWith(QStringLiteral("-305"))) << c.name;
    }
}

} // namespace
