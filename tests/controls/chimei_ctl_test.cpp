/*
 * Tests a control that draws a name as coloured dots on an image strip and, when the name is wider
 * than the 432-pixel line, scrolls that strip past. Most tests set properties, call SetChimei,
 * then read the strip back with dotsAt and compare it with what glyph renders directly from
 * DotGlyphRaster, so both sides use the same rasterizer and only placement, face, size and colour
 * are under test. Scrolling is checked through ClockedControl, which replaces the scroll clock so
 * that positions can be asserted to the pixel. Properties are set before SetChimei because colours
 * and faces take effect when a name is drawn. The later tests cover painting, the real timer and
 * how many glyphs get rendered.
 */
#include "controls/chimei_ctl.h"
#include "property_notifications.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>

namespace {

using controls::CellDots;
using controls::ChimeiCtl_DX;
using controls::ChimeiProperties;
using controls::DotGlyphRaster;
using controls::GlyphFace;
using namespace std::chrono_literals;

// The property colours keep red in the lowest byte and blue in the third, the reverse of QRgb.
// 0x80C0FF therefore becomes red 0xFF, green 0xC0, blue 0x80.
QRgb rgb(quint32 colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// The dots of the cell whose top-left dot is at (x, y), read back from the
// strip: a dot is lit when its 2 x 2 square is in color.
CellDots dotsAt(const QImage &strip, int x, int y, quint32 colorRef)
{
    // Bits are stored row by row, so the dot in column i of row j is bit j * kCellDots + i, the
    // same order firstRow relies on.
    CellDots dots;
    const QRgb color = rgb(colorRef);
    for (int j = 0; j < controls::kCellDots; ++j) {
        for (int i = 0; i < controls::kCellDots; ++i) {
            // Dots repeat every 3 pixels: 2 lit and 1 gap. The gap is not examined here; stray
            // pixels there are caught by tests that count with pixelsOf.
            const int px = x + 3 * i;
            const int py = y + 3 * j;
            // Squares that would cross the right or bottom edge count as unlit, which also keeps
            // pixel() in range. Nothing guards the other side, so x and y must not be negative.
            if (px + 1 < strip.width() && py + 1 < strip.height() && strip.pixel(px, py) == color
                && strip.pixel(px + 1, py + 1) == color && strip.pixel(px + 1, py) == color
                && strip.pixel(px, py + 1) == color)
                dots.set(std::size_t(j * controls::kCellDots + i));
        }
    }
    return dots;
}

// The expected dots for one cell, made without the control. The defaults match a plain name cell:
// Gothic, not bold, full size, no shift down. The top argument is handed to the rasterizer to
// lower the glyph.
CellDots glyph(const QString &text, GlyphFace face = GlyphFace::Gothic, bool bold = false,
               int pixels = controls::kGlyphPixels, int top = 0)
{
    DotGlyphRaster raster;
    raster.setFace(face);
    raster.setBold(bold);
    raster.setPixelSize(pixels);
    return raster.render(text, top);
}

int pixelsOf(const QImage &image, quint32 colorRef)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == rgb(colorRef);
    }
    return n;
}

// Bits run row by row, so the first one set lies in the topmost lit row. An empty cell gives
// kCellDots, one past the last row.
int firstRow(const CellDots &dots)
{
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (dots.test(i))
            return int(i) / controls::kCellDots;
    }
    return controls::kCellDots;
}

// A control whose scroll clock the test moves by hand.
struct ClockedControl {
    ClockedControl()
    {
        // The clock captures this, so a ClockedControl must stay where it was built; a copy would
        // still read the first object's time.
        ctl.setScrollClock([this] { return now; });
    }
    void at(controls::ScrollTime t)
    {
        // The time has to change first, because advanceScroll reads the clock to find out how many
        // passes are due.
        now = t;
        ctl.advanceScroll();
    }
    // Declared before ctl so that it is destroyed after it, and the clock the control holds never
    // outlives the value it reads. A scroll begun before the first at() starts at 0 ms.
    controls::ScrollTime now{0};
    ChimeiCtl_DX ctl;
};

TEST(ChimeiCtl, NewInstanceValues)
{
    ChimeiCtl_DX ctl;
    EXPECT_EQ(ctl.BackColor(), 0x404040u);
    EXPECT_EQ(ctl.ForeColor(), 0x80C0FFu);
    EXPECT_EQ(ctl.Speed(), 5);
    EXPECT_EQ(ctl.ScrollStartWait(), 1500);
    EXPECT_EQ(ctl.Mode(), 0);
    EXPECT_EQ(ctl.Appearance(), 1);
    EXPECT_EQ(ctl.FontMode(), 0);
    EXPECT_FALSE(ctl.FontBold());
    EXPECT_EQ(ctl.TsugiwaMode(), 0);
    EXPECT_EQ(ctl.TsugiwaColor(), 0x79B9FFu);
    EXPECT_EQ(ctl.TsugiwaFontMode(), 0);
    EXPECT_FALSE(ctl.TsugiwaBold());
    EXPECT_EQ(ctl.size(), QSize(432, 56));
    // Nothing is drawn until the first name.
    EXPECT_EQ(pixelsOf(ctl.strip(), 0x404040), ctl.strip().width() * ctl.strip().height());
}

TEST(ChimeiProperties, MissingKeysTakeTheirOwnValues)
{
    // An absent key does not give the value of a new control: BackColor is 0x808080 here but
    // 0x404040 on a new instance, and ForeColor differs too.
    const ChimeiProperties missing = ChimeiProperties::fromStored({});
    EXPECT_EQ(missing.BackColor, 0x808080u);
    EXPECT_EQ(missing.ForeColor, 0x00BEFFu);
    EXPECT_EQ(missing.Speed, 5);
    EXPECT_EQ(missing.ScrollStartWait, 1500);
    EXPECT_EQ(missing.Appearance, 1);
    EXPECT_EQ(missing.TsugiwaColor, 0x79B9FFu);
    EXPECT_EQ(missing, ChimeiProperties::missingKey());

    const ChimeiProperties read = ChimeiProperties::fromStored(
        {{QStringLiteral("ForeColor"), 0x123456u}, {QStringLiteral("Speed"), 300},
         {QStringLiteral("FontBold"), -1}, {QStringLiteral("ScrollStartWait"), QStringLiteral("soon")}});
    EXPECT_EQ(read.ForeColor, 0x123456u);
    EXPECT_EQ(read.Speed, 300);
    // Any stored -1 must read as true, the form in which a boolean is given here.
    EXPECT_TRUE(read.FontBold);
    EXPECT_EQ(read.ScrollStartWait, 1500); // not a number: as if missing
    EXPECT_EQ(read.BackColor, 0x808080u);
}

TEST(ChimeiProperties, StoredFormRoundTrips)
{
    ChimeiProperties p;
    p.BackColor = 0x010203;
    p.Speed = -7;
    // 70000 does not fit in 16 bits, so the round trip fails if the wait is ever narrowed. The
    // negative Speed likewise shows that the sign survives.
    p.ScrollStartWait = 70000;
    p.TsugiwaMode = 2;
    p.TsugiwaBold = true;
    const QVariantMap stored = p.toStored();
    EXPECT_EQ(stored.size(), 12);
    EXPECT_EQ(ChimeiProperties::fromStored(stored), p);
}

TEST(ChimeiCtl, EverySetterOfAStoredPropertyNotifiesItsKey)
{
    ChimeiCtl_DX ctl;
    PropertyNotifications notifications(ctl);
    // Each value differs from that of a new control, so every call is a real change. The keys are
    // both the notified names and the keys of the stored form.
    const std::vector<std::pair<QString, std::function<void()>>> setters{
        {"BackColor", [&] { ctl.setBackColor(1); }},
        {"ForeColor", [&] { ctl.setForeColor(2); }},
        {"Speed", [&] { ctl.setSpeed(3); }},
        {"ScrollStartWait", [&] { ctl.setScrollStartWait(4); }},
        {"Mode", [&] { ctl.setMode(5); }},
        {"Appearance", [&] { ctl.setAppearance(0); }},
        {"FontMode", [&] { ctl.setFontMode(2); }},
        {"FontBold", [&] { ctl.setFontBold(true); }},
        {"TsugiwaMode", [&] { ctl.setTsugiwaMode(1); }},
        {"TsugiwaColor", [&] { ctl.setTsugiwaColor(6); }},
        {"TsugiwaFontMode", [&] { ctl.setTsugiwaFontMode(3); }},
        {"TsugiwaBold", [&] { ctl.setTsugiwaBold(true); }},
    };
    // Ties the table to the number of watched properties: one that is added without an entry here
    // makes the test fail.
    EXPECT_EQ(notifications.watched(), int(setters.size()));
    for (const auto &[key, set] : setters) {
        // Cleared before each setter, so the comparison below also fails when a setter notifies a
        // second key or the same key twice.
        notifications.clear();
        set();
        EXPECT_EQ(notifications.notified(), QStringList{key});
        EXPECT_EQ(ctl.property(key.toLatin1().constData()), ctl.properties().toStored().value(key)) << key.toStdString();
    }
    const ChimeiProperties p = ctl.properties();
    EXPECT_EQ(p.Mode, 5);
    EXPECT_EQ(p.ScrollStartWait, 4);
    EXPECT_EQ(p.TsugiwaFontMode, 3);
}

TEST(ChimeiCtl, TsugiwaModeOutsideZeroToTwoReadsZero)
{
    ChimeiCtl_DX ctl;
    for (const auto &[set, read] : {std::pair<qint16, qint16>{1, 1}, {2, 2}, {3, 0}, {-1, 0}, {0, 0}}) {
        // Starting from 2 shows that 3 and -1 actively reset the mode to 0, rather than being
        // ignored and leaving the previous value.
        ctl.setTsugiwaMode(2);
        ctl.setTsugiwaMode(set);
        EXPECT_EQ(ctl.TsugiwaMode(), read) << set;
    }
    // 3 shows no prefix: the one-cell name stands at 188.
    ctl.setTsugiwaMode(3);
    ctl.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(dotsAt(ctl.strip(), 188, 0, ctl.ForeColor()), glyph(QStringLiteral("駅")));
    EXPECT_EQ(pixelsOf(ctl.strip(), ctl.TsugiwaColor()), 0);
}

TEST(ChimeiCtl, ApplyStoredTakesValuesAsTheyAreAndClearsTheLine)
{
    ChimeiCtl_DX ctl;
    ctl.SetChimei(QStringLiteral("駅"));
    // Attached after the name is set, so that whatever is recorded comes from applyStored alone.
    PropertyNotifications notifications(ctl);
    ChimeiProperties stored = ChimeiProperties::missingKey();
    // Neither value is corrected on loading: Speed 0 stays 0 until a scroll starts, and the
    // out-of-range font mode is kept.
    stored.Speed = 0;
    stored.TsugiwaFontMode = -1;
    ctl.applyStored(stored);
    EXPECT_EQ(ctl.properties(), stored);
    EXPECT_TRUE(notifications.notified().isEmpty());
    // The strip is filled with the stored BackColor from edge to edge, so the name drawn before is
    // gone and has to be set again.
    EXPECT_EQ(pixelsOf(ctl.strip(), 0x808080), ctl.strip().width() * ctl.strip().height());
}

struct CellsCase {
    const char16_t *name;
    bool prefix;
    // Left edge of each character's cell in strip pixels, one entry per character of name. The
    // prefix cells at 0 and 54 are not listed.
    std::vector<int> cellX;
    int stripWidth;
    // Where the strip starts right after SetChimei: 0 for a name that fits, 432 (just past the
    // right edge) for a scrolling name without prefix, but 0 for a scrolling name with one.
    double left;
    bool scrolls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CellsCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CellsCase &c, std::ostream *os)
{
    *os << QString::fromUtf16(c.name).toStdString() << (c.prefix ? " with prefix" : "");
}

class ChimeiCtlCells : public ::testing::TestWithParam<CellsCase> {};

TEST_P(ChimeiCtlCells, DrawsEachCellAtItsPlace)
{
    const CellsCase c = GetParam();
    ChimeiCtl_DX ctl;
    ctl.setTsugiwaMode(c.prefix ? 2 : 0);
    const QString name = QString::fromUtf16(c.name);
    ctl.SetChimei(name);
    // Cells are 54 wide, so nine need 9 * 54 = 486. With a prefix the first 108 pixels are taken:
    // six cells end at 108 + 324 = 432 and still fit, a seventh makes 486 and scrolls.
    ASSERT_EQ(ctl.strip().width(), c.stripWidth);
    EXPECT_EQ(ctl.stripLeft(), c.left);
    EXPECT_EQ(ctl.isScrolling(), c.scrolls);
    std::size_t lit = 0;
    for (std::size_t i = 0; i < c.cellX.size(); ++i) {
        // Takes one UTF-16 unit per cell, which holds because each character in the table is a
        // single unit.
        const CellDots expected = glyph(name.mid(qsizetype(i), 1));
        EXPECT_EQ(dotsAt(ctl.strip(), c.cellX[i], 0, ctl.ForeColor()), expected) << "cell " << i;
        lit += expected.count();
    }
    // Nothing else is lit in the name's colour, and every dot is a 2 x 2 square.
    EXPECT_EQ(std::size_t(pixelsOf(ctl.strip(), ctl.ForeColor())), 4 * lit);
    // Name and prefix can be counted apart because their default colours, 0x80C0FF and 0x79B9FF,
    // differ.
    EXPECT_EQ(pixelsOf(ctl.strip(), ctl.TsugiwaColor()) > 0, c.prefix);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ChimeiCtlCells,
    ::testing::Values(
        CellsCase{u"駅", false, {188}, 432, 0, false},
        CellsCase{u"駅", true, {242}, 432, 0, false},
        CellsCase{u"東京駅", false, {81, 189, 297}, 432, 0, false},
        CellsCase{u"あいうえおかきく", false, {0, 54, 108, 162, 216, 270, 324, 378}, 432, 0, false},
        CellsCase{u"あいうえおかきくけ", false, {0, 54, 108, 162, 216, 270, 324, 378, 432}, 486, 432, true},
        CellsCase{u"あいうえおか", true, {108, 162, 216, 270, 324, 378}, 432, 0, false},
        CellsCase{u"あいうえおかき", true, {108, 162, 216, 270, 324, 378, 432}, 486, 0, true}));

TEST(ChimeiCtl, AnOddLastByteIsShownOnAScrollingStrip)
{
    ChimeiCtl_DX ctl;
    // Seventeen single-byte letters fill cells in pairs: eight full cells and a ninth with the odd
    // one, hence 9 * 54 = 486 and the Q at 8 * 54 = 432.
    ctl.SetChimei(QStringLiteral("ABCDEFGHIJKLMNOPQ"));
    EXPECT_TRUE(ctl.isScrolling());
    ASSERT_EQ(ctl.strip().width(), 486);
    EXPECT_EQ(dotsAt(ctl.strip(), 432, 0, ctl.ForeColor()), glyph(QStringLiteral("Q")));
}

TEST(ChimeiCtl, FourCharactersAreDrawnAsTheirSubstitutes)
{
    for (const auto &[cell, drawn] : {std::pair{u"丨", u"ー"}, {u"｜", u"－"}, {u"↓", u"→"}, {u"↑", u"←"}}) {
        const QString from = QString::fromUtf16(cell);
        const QString to = QString::fromUtf16(drawn);
        // If the font drew both characters alike, the check below would pass without any
        // substitution, so they must differ first.
        ASSERT_NE(glyph(from), glyph(to)) << to.toStdString();
        ChimeiCtl_DX ctl;
        ctl.SetChimei(from);
        EXPECT_EQ(dotsAt(ctl.strip(), 188, 0, ctl.ForeColor()), glyph(to)) << to.toStdString();
    }
}

TEST(ChimeiCtl, FontModeChoosesTheFacePerCell)
{
    struct Case {
        qint16 mode;
        const char16_t *cell;
        GlyphFace face;
    };
    // Mode 2 keeps kanji in Gothic and sets hiragana in Mincho, mode 4 sets kanji in Mincho but
    // keeps the full-width letter in Gothic, and modes 0 and 1 are shown giving Gothic and Mincho
    // for the same hiragana.
    for (const Case c : {Case{2, u"駅", GlyphFace::Gothic}, Case{2, u"ま", GlyphFace::Mincho},
                         Case{4, u"Ａ", GlyphFace::Gothic}, Case{4, u"駅", GlyphFace::Mincho},
                         Case{1, u"ま", GlyphFace::Mincho}, Case{0, u"ま", GlyphFace::Gothic}}) {
        const QString cell = QString::fromUtf16(c.cell);
        const GlyphFace other = c.face == GlyphFace::Gothic ? GlyphFace::Mincho : GlyphFace::Gothic;
        // Guards against a font setup in which both faces give the same dots, where the check
        // below could not tell them apart.
        ASSERT_NE(glyph(cell, c.face), glyph(cell, other));
        ChimeiCtl_DX ctl;
        ctl.setFontMode(c.mode);
        ctl.SetChimei(cell);
        EXPECT_EQ(dotsAt(ctl.strip(), 188, 0, ctl.ForeColor()), glyph(cell, c.face))
            << "mode " << c.mode << " " << cell.toStdString();
    }
}

TEST(ChimeiCtl, PrefixFacesFollowTsugiwaFontMode)
{
    struct Case {
        qint16 mode;
        GlyphFace tsugi;
        GlyphFace ha;
    };
    const auto G = GlyphFace::Gothic;
    const auto M = GlyphFace::Mincho;
    // The two prefix characters are chosen separately: modes 0 and 2 use one face for both, 1 and
    // 3 mix them in opposite ways.
    for (const Case c : {Case{0, G, G}, Case{1, G, M}, Case{2, M, M}, Case{3, M, G}}) {
        ChimeiCtl_DX ctl;
        ctl.setTsugiwaMode(2);
        ctl.setTsugiwaFontMode(c.mode);
        ctl.SetChimei(QStringLiteral("駅"));
        EXPECT_EQ(dotsAt(ctl.strip(), 0, 0, ctl.TsugiwaColor()), glyph(QStringLiteral("次"), c.tsugi)) << c.mode;
        EXPECT_EQ(dotsAt(ctl.strip(), 54, 0, ctl.TsugiwaColor()), glyph(QStringLiteral("は"), c.ha)) << c.mode;
    }
}

TEST(ChimeiCtl, SmallHaSitsLowerThanTheFullSizeOne)
{
    ChimeiCtl_DX ctl;
    ctl.setTsugiwaMode(2);
    ctl.SetChimei(QStringLiteral("駅"));
    const CellDots large = dotsAt(ctl.strip(), 54, 0, ctl.TsugiwaColor());
    ctl.setTsugiwaMode(1);
    // The name is set again so that the prefix is drawn in the new mode; both readings come from
    // the same cell at 54.
    ctl.SetChimei(QStringLiteral("駅"));
    const CellDots small = dotsAt(ctl.strip(), 54, 0, ctl.TsugiwaColor());
    // The small form is rendered at kSmallGlyphPixels and moved down by 4 dots.
    EXPECT_EQ(small, glyph(QStringLiteral("は"), GlyphFace::Gothic, false, controls::kSmallGlyphPixels, 4));
    EXPECT_GE(firstRow(small), firstRow(large) + 3);
    EXPECT_LT(small.count(), large.count());
    // The "次" is full size in both.
    EXPECT_EQ(dotsAt(ctl.strip(), 0, 0, ctl.TsugiwaColor()), glyph(QStringLiteral("次")));
}

TEST(ChimeiCtl, PrefixAndNameHaveTheirOwnBoldSetting)
{
    // Bold and regular must give different dots, otherwise the checks below could not show which
    // one was used.
    ASSERT_NE(glyph(QStringLiteral("駅"), GlyphFace::Gothic, true), glyph(QStringLiteral("駅")));
    ChimeiCtl_DX ctl;
    ctl.setTsugiwaMode(2);
    ctl.setFontBold(true);
    ctl.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(dotsAt(ctl.strip(), 0, 0, ctl.TsugiwaColor()), glyph(QStringLiteral("次")));
    EXPECT_EQ(dotsAt(ctl.strip(), 242, 0, ctl.ForeColor()),
              glyph(QStringLiteral("駅"), GlyphFace::Gothic, true));
}

TEST(ChimeiCtl, BackColorClearsTheLineForeColorLeavesDrawnDots)
{
    ChimeiCtl_DX ctl;
    ctl.setTsugiwaMode(2);
    ctl.SetChimei(QStringLiteral("駅"));
    // copy() makes a deep copy, so later drawing on the strip cannot reach the image it is
    // compared with.
    const QImage drawn = ctl.strip().copy();
    ctl.setForeColor(0x00FF00);
    ctl.setTsugiwaColor(0xFF0000);
    EXPECT_EQ(ctl.strip(), drawn);

    ctl.setBackColor(0x102030);
    EXPECT_EQ(pixelsOf(ctl.strip(), 0x102030), ctl.strip().width() * ctl.strip().height());

    // Only a new SetChimei picks up the two colours set earlier; 0xFF0000 is blue in this byte
    // order.
    ctl.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(dotsAt(ctl.strip(), 242, 0, 0x00FF00), glyph(QStringLiteral("駅")));
    EXPECT_EQ(dotsAt(ctl.strip(), 0, 0, 0xFF0000), glyph(QStringLiteral("次")));
}

TEST(ChimeiCtl, ScrollPositionFollowsTheClock)
{
    ClockedControl c;
    c.ctl.setSpeed(200);
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ"));
    ASSERT_TRUE(c.ctl.isScrolling());
    EXPECT_EQ(c.ctl.stripLeft(), 432);
    c.at(10ms);
    // At speed 200 there is one pass per millisecond, the first moving 1 pixel and later ones 2:
    // 432 - 1 - 9 * 2 = 413.
    EXPECT_EQ(c.ctl.stripLeft(), 413);
    // A speed change applies from now on.
    c.ctl.setSpeed(400);
    c.at(20ms);
    // The first pass after the change moves 1 pixel at the old speed and 2 at the new, and nine
    // more move 4 each: 413 - 1 - 2 - 36 = 374.
    EXPECT_EQ(c.ctl.stripLeft(), 412 - 2 - 9 * 4);
}

TEST(ChimeiCtl, StoredSpeedAndWaitApplyToARunningScroll)
{
    ClockedControl c;
    c.ctl.setSpeed(200);
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ"));
    c.at(10ms);
    ASSERT_EQ(c.ctl.stripLeft(), 413);
    ChimeiProperties stored = c.ctl.properties();
    stored.Speed = 400;
    stored.ScrollStartWait = 0;
    // Loading stored properties must not restart the scroll or its clock; the position at 20 ms
    // equals that of the setSpeed test.
    c.ctl.applyStored(stored);
    c.at(20ms);
    EXPECT_EQ(c.ctl.stripLeft(), 412 - 2 - 9 * 4);
    // Left 410 - 4 (t - 11) passes -486 at 235 ms; the strip comes back without a pause.
    c.at(235ms);
    EXPECT_EQ(c.ctl.stripLeft(), 432);
    c.at(236ms);
    EXPECT_EQ(c.ctl.stripLeft(), 428);
}

TEST(ChimeiCtl, LineStaysEmptyForTheStartWaitAfterTheNameHasLeft)
{
    ClockedControl c;
    c.ctl.setSpeed(400);
    c.ctl.setScrollStartWait(1000);
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ")); // 486 wide: leaves at pass 230
    c.at(229ms);
    // The first pass moves 2 pixels and the other 228 move 4: 432 - 2 - 912 = -482, so 4 columns
    // of the strip are still on the line.
    EXPECT_EQ(c.ctl.stripLeft(), -482);
    c.at(230ms);
    // The next pass would reach -486, the full strip width, so the strip jumps back to 432, just
    // outside the right edge, and the wait begins.
    EXPECT_EQ(c.ctl.stripLeft(), 432);
    c.at(1230ms);
    // The wait runs from the pass that emptied the line: 230 + 1000 = 1230 is still at rest, and
    // the pass at 1231 moves a full 4 pixels.
    EXPECT_EQ(c.ctl.stripLeft(), 432);
    c.at(1231ms);
    EXPECT_EQ(c.ctl.stripLeft(), 428);
}

TEST(ChimeiCtl, NewerNameReplacesARunningScroll)
{
    ClockedControl c;
    c.ctl.setSpeed(200);
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ"));
    c.at(100ms);
    ASSERT_EQ(c.ctl.stripLeft(), 233);

    c.ctl.SetChimei(QStringLiteral("かきくけこさしすせそ"));
    EXPECT_TRUE(c.ctl.isScrolling());
    EXPECT_EQ(c.ctl.strip().width(), 540);
    EXPECT_EQ(c.ctl.stripLeft(), 432);
    c.at(101ms);
    // The new scroll counts from the moment of SetChimei, 100 ms, not from the old start, so only
    // the short first pass of 1 pixel has happened.
    EXPECT_EQ(c.ctl.stripLeft(), 431);

    c.ctl.SetChimei(QStringLiteral("駅"));
    EXPECT_FALSE(c.ctl.isScrolling());
    EXPECT_EQ(c.ctl.stripLeft(), 0);
    EXPECT_EQ(c.ctl.strip().width(), 432);
}

TEST(ChimeiCtl, EmptyNameClearsTheLineAndLeavesTheScrollRunning)
{
    ClockedControl c;
    c.ctl.setSpeed(200);
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ"));
    c.at(50ms);
    c.ctl.SetChimei(QString());
    EXPECT_EQ(pixelsOf(c.ctl.strip(), c.ctl.ForeColor()), 0);
    EXPECT_TRUE(c.ctl.isScrolling());
    c.at(60ms);
    // The same position as if the name had not been cleared: 433 - 2t gives 313 at 60 ms. An empty
    // name touches neither the scroll's start nor its speed.
    EXPECT_EQ(c.ctl.stripLeft(), 433 - 2 * 60);
}

TEST(ChimeiCtl, SpeedZeroBecomesOneWhenAScrollStarts)
{
    ClockedControl c;
    c.ctl.setSpeed(0);
    PropertyNotifications notifications(c.ctl);
    c.ctl.SetChimei(QStringLiteral("駅"));
    EXPECT_EQ(c.ctl.Speed(), 0); // a name that fits does not scroll
    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけ"));
    EXPECT_EQ(c.ctl.Speed(), 1);
    // The correction is reported like a change made through the setter, and once only.
    EXPECT_EQ(notifications.notified(), QStringList{QStringLiteral("Speed")});
}

TEST(ChimeiCtl, PaintsTheStripOnePixelUpAtItsLeft)
{
    ClockedControl c;
    c.ctl.setSpeed(2000);
    c.ctl.SetChimei(QStringLiteral("駅"));
    // Compares the whole painted line with the strip placed at left. Strip row 0 is never visible,
    // since widget row y shows strip row y + 1, and whatever the strip does not cover must be
    // BackColor.
    const auto matches = [&](int left) {
        const QImage shown = c.ctl.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage &strip = c.ctl.strip();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const int sx = x - left;
                const int sy = y + 1;
                const QRgb expected = sx >= 0 && sx < strip.width() && sy < strip.height()
                                          ? strip.pixel(sx, sy)
                                          : rgb(c.ctl.BackColor());
                if (shown.pixel(x, y) != expected)
                    return false;
            }
        }
        return true;
    };
    EXPECT_TRUE(matches(0));
    // Shows that the comparison notices a shift of a single pixel.
    EXPECT_FALSE(matches(1));

    c.ctl.SetChimei(QStringLiteral("あいうえおかきくけこ"));
    c.at(5ms); // 10 + 10 pixels a pass: Left 432 - 10 - 4 * 20
    ASSERT_EQ(c.ctl.stripLeft(), 342);
    EXPECT_TRUE(matches(342));
}

TEST(ChimeiCtl, StaysCrispWhenScaledForAHighDensityScreen)
{
    ChimeiCtl_DX ctl;
    ctl.SetChimei(QStringLiteral("駅"));
    QImage shown(2 * ctl.width(), 2 * ctl.height(), QImage::Format_RGB32);
    // Set before rendering, so that the control paints in its own coordinates and each unit covers
    // 2 device pixels.
    shown.setDevicePixelRatio(2);
    ctl.render(&shown);
    const QRgb fore = rgb(ctl.ForeColor());
    const QRgb back = rgb(ctl.BackColor());
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb c = shown.pixel(x, y);
            ASSERT_TRUE(c == fore || c == back) << x << "," << y; // no blended edges
            lit += c == fore;
        }
    }
    // Each visible strip pixel became 2 x 2 device pixels (the top strip row is above the line).
    QImage visible = ctl.strip().copy(0, 1, ctl.width(), ctl.height());
    // Strip rows from 1 on are what the line shows. Parts of the rectangle beyond the strip would
    // be filled with zero pixels, which do not count as ForeColor.
    EXPECT_EQ(lit, 4 * pixelsOf(visible, ctl.ForeColor()));
}

TEST(ChimeiCtl, TimerMovesTheStripWithoutBlockingTheCaller)
{
    // Held by pointer so that it can be destroyed in the middle of a scroll.
    auto ctl = std::make_unique<ChimeiCtl_DX>();
    ctl->setSpeed(2000);
    ctl->SetChimei(QStringLiteral("あいうえおかきくけ"));
    EXPECT_EQ(ctl->stripLeft(), 432); // returned before any pass
    // Runs the event loop on the real clock, so no exact position is asserted. At 20 pixels a pass
    // three passes are enough: 432 - 10 - 40 = 382.
    QTRY_VERIFY_WITH_TIMEOUT(ctl->stripLeft() < 400, 5000);
    // Destroyed while scrolling: the scroll stops with it.
    ctl.reset();
    // Gives the event loop time to deliver a timer event that might be left, which would then
    // reach a destroyed control.
    QTest::qWait(30);
}

} // namespace

namespace {

// The longest name a route file holds, of forty different kanji in turn.
QString longestName()
{
    // Neighbouring characters always differ, so a cell that is off by one shows up in the
    // comparison.
    const QString kanji = QStringLiteral("東西南北上下左右前後中央本町新田川原山口市役所駅通公園病院学校神社寺橋港台坂森林野沢");
    QString name;
    name.reserve(32767);
    for (int i = 0; i < 32767; ++i)
        name.append(kanji.at(i % kanji.size()));
    return name;
}

TEST(ChimeiCtl, TheLongestNameTurnsOnlyAStretchUnderTheLineIntoDots)
{
    const QString name = longestName();
    ClockedControl c;
    c.ctl.setSpeed(2000);
    c.ctl.SetChimei(name);
    // The layout counts bytes, two for each of the 32767 characters.
    const controls::ChimeiLayout layout = controls::chimeiLayout(2 * 32767, false);
    ASSERT_TRUE(c.ctl.isScrolling());
    EXPECT_EQ(c.ctl.stripWidth(), layout.stripWidth);
    // Setting the name renders no glyph; that waits until a part of the strip is needed.
    EXPECT_EQ(c.ctl.renderedGlyphs(), 0);

    // Somewhere in the middle of the name: the line shows the cells there,
    // and only they and the next stretch (1024 columns, 19 cells of 54)
    // were turned into dots.
    c.at(std::chrono::milliseconds(20000));
    const int left = int(c.ctl.stripLeft());
    ASSERT_LT(left, -100000);
    const QImage shown = c.ctl.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // With a pitch of 54 the limit is 18 + 2 = 20, the most cells that 1024 columns can touch when
    // both ends are cut. It is checked before renderStrip, which may render cells itself.
    EXPECT_LE(c.ctl.renderedGlyphs(), 1024 / layout.pitch + 2);
    // The line shows the strip from -left on, one pixel higher.
    const QImage under = c.ctl.renderStrip(-left, 432);
    // Only 55 of the 56 rows are compared, because the last one would need strip row 56.
    EXPECT_EQ(shown.copy(0, 0, 432, 55), under.copy(0, 1, 432, 55));
    // Rounds up to skip a cell cut by the left edge. At 20000 ms left is 442 - 400000 = -399558;
    // with the first cell at 0 and a pitch of 54 this gives cell 7400, at x = 399600 - 399558 =
    // 42.
    const int first = (-left - layout.first + layout.pitch - 1) / layout.pitch; // first whole cell
    const int x = layout.cellX(first) + left;
    ASSERT_GE(x, 0);
    ASSERT_LE(x + controls::kCellWidth, 432);
    EXPECT_EQ(dotsAt(under, x, 0, c.ctl.ForeColor()), glyph(name.mid(first, 1))) << "cell " << first;

    // The last cell is there too, drawn on demand.
    const int last = layout.cells - 1;
    // The first argument is a strip column and the result starts there, so the cell is read at 0.
    EXPECT_EQ(dotsAt(c.ctl.renderStrip(layout.cellX(last), controls::kCellWidth), 0, 0, c.ctl.ForeColor()),
              glyph(name.right(1)));
}

// Each glyph is rendered once, however often it appears or is repainted.
TEST(ChimeiCtl, GlyphsAreKeptBetweenPaints)
{
    ChimeiCtl_DX ctl;
    ctl.SetChimei(QStringLiteral("駅前駅前"));
    ctl.grab();
    // Four cells but two different characters, so two renderings.
    EXPECT_EQ(ctl.renderedGlyphs(), 2);
    ctl.grab();
    // A new name with the same characters reuses their dots; glyphs are not dropped when the name
    // changes.
    ctl.SetChimei(QStringLiteral("前駅"));
    ctl.grab();
    EXPECT_EQ(ctl.renderedGlyphs(), 2);
    ctl.setFontBold(true);
    ctl.SetChimei(QStringLiteral("前駅"));
    ctl.grab();
    // Bold dots are kept apart from regular ones, so both characters are rendered once more: 2 +
    // 2.
    EXPECT_EQ(ctl.renderedGlyphs(), 4);
}

} // namespace
