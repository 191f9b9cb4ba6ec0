// The options' look applied to the board, read back from the rendered board,
// and the first-run defaults.
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "board/first_run_defaults.h"
#include "board/look_settings.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"
#include "helperlib/colorref.h"
#include "image_pixels.h"
#include "settings/settings_model.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using helperlib::fromColorRef;

// Pixels of area in the COLORREF colour.
int countColour(const QImage &image, const QRect &area, quint32 colorRef)
{
    return testing_support::pixelsOf(image, area, fromColorRef(colorRef).rgb());
}

// "１" .. "７０", written out independently of the numbering code.
QString fullWidth(int n)
{
    // Position equals digit, so the number can index the string directly. One or two digits are
    // handled: 7 gives ７ and 35 gives ３５.
    static const char16_t digits[] = u"０１２３４５６７８９";
    QString text;
    if (n >= 10)
        text += QChar(digits[n / 10]);
    return text + QChar(digits[n % 10]);
}

QImage rendered(board::FareBoard &b)
{
    // A fixed format without alpha, so pixels can be compared with plain RGB values.
    return b.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// First-run settings with colours that all differ, so a pixel count can tell which setting was
// used. Red is the lowest byte: 0x0000FF is red and 0xFF0000 blue.
settings::Settings lookSettings()
{
    settings::Settings s = settings::firstRunSettings(QDate(2026, 1, 5));
    s.panelInfo.SeiriNumColorOff = 0x0000FF;  // red
    s.panelInfo.SeiriNumColorOn1 = 0x00FF00;  // green
    s.panelInfo.SeiriNumColorOn2 = 0xFF0000;  // blue
    s.degitInfo.DegitBackColor = 0x102030;
    s.degitInfo.DegitUnlitColor = 0x405060;
    s.degitInfo.DegitLitColor = 0x00FFFF;
    s.chimeiInfo.ChimeiBackColor = 0x203040;
    return s;
}

// Mode 0 takes the Off colour, 1 takes On1 and 2 takes On2. The same board goes through all three
// in turn, so a colour left over from the previous mode would be found.
TEST(LookSettings, LabelsTakeTheColourOfTheBacklightMode)
{
    board::FareBoard b;
    b.resize(board::layout::boardSize());
    const settings::Settings s = lookSettings();
    const quint32 colours[] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int mode = 0; mode < 3; ++mode) {
        board::applyLookSettings(b, s, mode);
        const QImage image = rendered(b);
        for (int k : {1, 35, 70}) {
            const QRect label = board::layout::labelRect(k);
            // A lower bound instead of an exact count, because the number of fully coloured pixels
            // depends on the font and on smoothing at the edges of the strokes.
            EXPECT_GT(countColour(image, label, colours[mode]), 4) << "mode " << mode << " label " << k;
            for (int other = 0; other < 3; ++other) {
                if (other == mode)
                    continue;
                EXPECT_EQ(countColour(image, label, colours[other]), 0) << "mode " << mode << " label " << k;
            }
        }
    }
    board::applyLookSettings(b, s, -1);
    EXPECT_EQ(b.seiriNumLabel(1)->palette().color(QPalette::WindowText), QColor(0, 0, 0))
        << "no backlight chosen gives colour 0";
}

TEST(LookSettings, PanelsAndClockTakeTheThreeDigitColours)
{
    board::FareBoard b;
    // Fares are set before the look is applied, so digits already on the panels have to be drawn
    // again in the new colours.
    b.farePanel(1)->setValue(230);
    b.farePanel(70)->setValue(1180);
    const settings::Settings s = lookSettings();
    board::applyLookSettings(b, s, 0);
    const QImage image = rendered(b);
    for (int k : {1, 70}) {
        const QRect panel = board::layout::panelRect(k);
        EXPECT_GT(countColour(image, panel, 0x102030), 20) << k;
        EXPECT_GT(countColour(image, panel, 0x405060), 10) << k;
        EXPECT_GT(countColour(image, panel, 0x00FFFF), 10) << k << ": the lit fare";
    }
    for (int i = 0; i < 2; ++i) {
        // The clock panels are hidden on a new board and leave no pixels in the grabbed image, so
        // their colours are read from the getters.
        const controls::M_Degit *clock = b.timePanel(i);
        EXPECT_EQ(clock->BackColor(), 0x102030u);
        EXPECT_EQ(clock->BaseForeColor(), 0x405060u);
        EXPECT_EQ(clock->DegitForeColor(), 0x00FFFFu);
    }
    EXPECT_GT(countColour(image, twips::toPixels(board::layout::ChimeiTwips), 0x203040), 100);
}

TEST(LookSettings, StopNameOptionsReachTheLine)
{
    board::FareBoard b;
    settings::Settings s = lookSettings();
    // Text and joint options get different colours and font modes, so a value passed to the wrong
    // setter would show.
    s.chimeiInfo.ChimeiForeColor = 0x0080FF;
    s.chimeiInfo.ChimeiFontMode = 3;
    s.chimeiInfo.ChimeiFontBold = 1;
    s.chimeiInfo.TsugiwaMode = 2;
    s.chimeiInfo.TsugiwaColor = 0x00FF80;
    s.chimeiInfo.TsugiwaFontMode = 1;
    s.chimeiInfo.TsugiwaBold = 1;
    board::applyLookSettings(b, s, 0);
    const controls::ChimeiCtl_DX &line = *b.stopNameLine();
    EXPECT_EQ(line.BackColor(), 0x203040u);
    EXPECT_EQ(line.ForeColor(), 0x0080FFu);
    EXPECT_EQ(line.FontMode(), 3);
    EXPECT_TRUE(line.FontBold());
    EXPECT_EQ(line.TsugiwaMode(), 2);
    EXPECT_EQ(line.TsugiwaColor(), 0x00FF80u);
    EXPECT_EQ(line.TsugiwaFontMode(), 1);
    EXPECT_TRUE(line.TsugiwaBold());
}

TEST(LookSettings, LabelsShownNumberedOrHidden)
{
    board::FareBoard b;
    settings::Settings s = lookSettings();
    // With style 3 the first label reads な し instead of a number and the second reads ０２, the
    // leading zero coming from the zero padding.
    s.panelInfo.SeiriNumStyle = 3;
    s.panelInfo.SeiriNumZeroPad = 1;
    board::applyLookSettings(b, s, 0);
    EXPECT_TRUE(b.seiriNumLabel(1)->isVisibleTo(&b));
    EXPECT_EQ(b.seiriNumLabel(1)->text(), QStringLiteral("な し"));
    EXPECT_EQ(b.seiriNumLabel(2)->text(), QStringLiteral("０２"));
    s.panelInfo.UseSeiriNum = 0;
    board::applyLookSettings(b, s, 0);
    for (int k = 1; k <= 70; ++k)
        EXPECT_FALSE(b.seiriNumLabel(k)->isVisibleTo(&b)) << k;
    // Hiding must also clear the picture: no pixel of the label colour may remain where label 1
    // was.
    const QImage image = rendered(b);
    EXPECT_EQ(countColour(image, board::layout::labelRect(1), 0x0000FF), 0);
}

TEST(FirstRunDefaults, NumbersTheLabelsWhiteOverTheBuiltInPicture)
{
    board::FareBoard b;
    settings::SettingsModel model;
    // A picture from elsewhere, to see the defaults put the built-in one back.
    const QImage builtIn = b.imgRes(0);
    QImage other(builtIn.size(), QImage::Format_RGB32);
    other.fill(Qt::magenta);
    b.setPicture(other);
    b.setImgRes(2, other);
    b.ZeroFarePanels();
    int setPropRuns = 0;
    // The callback reads the model when it runs, so the labels checked below show what the model
    // held at that moment. The counter makes sure it is called exactly once.
    board::FirstRunDefaults(b, model, [&] {
        ++setPropRuns;
        board::applyLookSettings(b, model.settings(), 0);
    });
    EXPECT_EQ(setPropRuns, 1);
    EXPECT_EQ(b.Picture(), builtIn);
    EXPECT_EQ(b.imgRes(1), builtIn);
    EXPECT_EQ(b.imgRes(2), builtIn);
    for (int k = 1; k <= 70; ++k) {
        EXPECT_TRUE(b.seiriNumLabel(k)->isVisibleTo(&b)) << k;
        EXPECT_EQ(b.seiriNumLabel(k)->text(), fullWidth(k)) << k;
        EXPECT_EQ(b.farePanel(k)->Value().toInt(), 0) << k;
    }
    const QImage image = rendered(b);
    // The callback uses mode 0, so the white comes from the Off colour; the On1 colour checked
    // next is a different one and is read from the model.
    EXPECT_GT(countColour(image, board::layout::labelRect(1), 0xFFFFFF), 4);
    EXPECT_EQ(model.panelInfo().SeiriNumColorOn1, 0xC0FFC0u);
}

} // namespace
