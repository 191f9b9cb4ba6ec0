// The stop-name line in two languages: the Japanese name and the English
// one by turns, on a clock the test moves, and the English name drawn as
// proportional Latin letters within the cell's rows.
#include "controls/chimei_ctl.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using controls::ChimeiCtl_DX;
using controls::NameLanguage;
using controls::ScrollTime;
using namespace std::chrono_literals;

QRgb rgb(quint32 colorRef)
{
    return qRgb(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

struct Lit {
    int pixels = 0;
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
};

// Where the line shows colour, over the 432 columns under it.
Lit litIn(const QImage &image, quint32 colorRef)
{
    Lit lit;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < std::min(image.width(), controls::kLineWidth); ++x)
            if (image.pixel(x, y) == rgb(colorRef)) {
                ++lit.pixels;
                lit.left = std::min(lit.left, x);
                lit.right = std::max(lit.right, x);
                lit.top = std::min(lit.top, y);
                lit.bottom = std::max(lit.bottom, y);
            }
    return lit;
}

struct Line {
    Line()
    {
        ctl.setScrollClock([this] { return now; });
        ctl.setTsugiwaMode(1);
    }
    void at(ScrollTime t)
    {
        now = t;
        ctl.advanceScroll();
    }
    QImage shown() const { return ctl.renderStrip(int(-ctl.stripLeft()), controls::kLineWidth); }
    ScrollTime now{0};
    ChimeiCtl_DX ctl;
};

TEST(ChimeiEnglish, ANameThatFitsTurnsToEnglishAfterTheHoldAndBack)
{
    Line line;
    line.ctl.SetChimei(QStringLiteral("本町"));
    line.ctl.setEnglishName(QStringLiteral("Next: "), QStringLiteral("Honcho"), 4s);
    const QImage japanese = line.shown();

    line.at(3999ms);
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::Japanese);
    EXPECT_EQ(line.shown(), japanese);

    line.at(4000ms);
    ASSERT_EQ(line.ctl.shownLanguage(), NameLanguage::English);
    const QImage english = line.shown();
    EXPECT_NE(english, japanese);
    // The prefix in the prefix colour at the left, the name in the name
    // colour after it, the whole centred and standing still.
    const Lit prefix = litIn(english, line.ctl.TsugiwaColor());
    const Lit name = litIn(english, line.ctl.ForeColor());
    ASSERT_GT(prefix.pixels, 0);
    ASSERT_GT(name.pixels, 0);
    EXPECT_LT(prefix.right, name.left);
    EXPECT_NEAR(prefix.left, controls::kLineWidth - 1 - name.right, 6);
    EXPECT_FALSE(line.ctl.isScrolling());

    line.at(7999ms);
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::English);
    line.at(8000ms);
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::Japanese);
    EXPECT_EQ(line.shown(), japanese) << "「次は」 and the name come back as they were";
}

TEST(ChimeiEnglish, LatinLettersStayWithinTheCellRowsAndAreNotFullWidth)
{
    Line line;
    line.ctl.SetChimei(QStringLiteral("ＡＢ"));
    line.ctl.setEnglishName(QString(), QStringLiteral("AB gy"), 1s);
    const Lit fullWidth = litIn(line.shown(), line.ctl.ForeColor());
    line.at(1s);
    const Lit latin = litIn(line.shown(), line.ctl.ForeColor());
    ASSERT_GT(latin.pixels, 0);
    EXPECT_GE(latin.top, 0);
    EXPECT_LE(latin.bottom, 3 * controls::kCellDots);
    // g and y reach below the capitals' baseline.
    EXPECT_GT(latin.bottom - latin.top, 3 * 12);
    // Two full-width letters take two 54-pixel cells; "AB" in Latin letters
    // with a space and two more letters takes less than three.
    EXPECT_LT(latin.right - latin.left, 3 * controls::kCellWidth);
    EXPECT_GT(fullWidth.right - fullWidth.left, controls::kCellWidth);
}

TEST(ChimeiEnglish, ALongEnglishNameScrollsThroughOnceBeforeTheJapaneseComesBack)
{
    Line line;
    line.ctl.setSpeed(200); // two pixels a pass, a thousand passes a second
    line.ctl.setScrollStartWait(500);
    line.ctl.SetChimei(QStringLiteral("本町"));
    line.ctl.setEnglishName(QStringLiteral("Next: "), QStringLiteral("Prefectural Minato General Hospital"), 1s);
    line.at(1s);
    ASSERT_EQ(line.ctl.shownLanguage(), NameLanguage::English);
    ASSERT_TRUE(line.ctl.isScrolling());
    const int strip = line.ctl.stripWidth();
    ASSERT_GT(strip, controls::kLineWidth);

    // Long past the hold, the English name is still on its way through.
    const ScrollTime started = 1s;
    line.at(started + ScrollTime(strip / 2));
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::English);
    // Once it has left the line at the left, the Japanese name follows.
    line.at(started + ScrollTime((strip + controls::kLineWidth) / 2 + 10));
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::Japanese);
}

TEST(ChimeiEnglish, ANewStopForgetsTheEnglishName)
{
    Line line;
    line.ctl.SetChimei(QStringLiteral("本町"));
    line.ctl.setEnglishName(QStringLiteral("Next: "), QStringLiteral("Honcho"), 1s);
    line.ctl.SetChimei(QStringLiteral("市役所前"));
    line.at(5s);
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::Japanese);
    EXPECT_EQ(litIn(line.shown(), line.ctl.TsugiwaColor()).pixels > 0, true) << "「次は」 stays";
}

TEST(ChimeiEnglish, WithoutAnEnglishNameNothingAlternates)
{
    Line line;
    line.ctl.SetChimei(QStringLiteral("本町"));
    const QImage japanese = line.shown();
    line.ctl.setEnglishName(QStringLiteral("Next: "), QString(), 1s);
    line.at(10s);
    EXPECT_EQ(line.ctl.shownLanguage(), NameLanguage::Japanese);
    EXPECT_EQ(line.shown(), japanese);
}

// Both languages at the board's real size, for a person to look at: written
// next to the test binary.
TEST(ChimeiEnglish, PicturesOfBothLanguagesAtRealSize)
{
    Line line;
    line.ctl.SetChimei(QStringLiteral("前橋駅"));
    line.ctl.setEnglishName(QStringLiteral("Next: "), QStringLiteral("Maebashi Sta."), 4s);
    const QImage japanese = line.ctl.grab().toImage();
    line.at(4s);
    const QImage english = line.ctl.grab().toImage();
    EXPECT_GT(litIn(english, line.ctl.ForeColor()).pixels, 0);
    const QString dir = qEnvironmentVariable("MIRUNE_BINARY_DIR", QDir::tempPath());
    japanese.save(dir + QStringLiteral("/stop-name-japanese.png"));
    english.save(dir + QStringLiteral("/stop-name-english.png"));
}

} // namespace
