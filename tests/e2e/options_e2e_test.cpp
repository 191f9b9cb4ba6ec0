// The real mirune on a private X display: a route driven from the operation
// panel, then "設定..." to change the digits' lit colour and the numbering of
// the ticket-number labels; after OK the board shows both.
#include "image_pixels.h"
#include "mirune_run.h"
#include "panel_points.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace e2e;
using namespace e2e::panel;
using testing_support::pixelsOf;

// Board pixels: fare panel 1 and the labels over panels 1 and 2.
constexpr QRect Panel1(25, 127, 52, 20);
constexpr QRect Panel2(81, 127, 52, 20);
constexpr QRect Label1(25, 111, 52, 16);
constexpr QRect Label2(81, 111, 52, 16);

// Options dialog pixels: page buttons 1 and 2, the lit colour button, the
// label colour button for OFF, the numbering list and OK.
constexpr QPoint PanelPage(45, 84);
constexpr QPoint DigitPage(45, 139);
constexpr QPoint LitColour(258, 96);
constexpr QPoint OffColour(196, 126);
constexpr QPoint Numbering(226, 221);
constexpr QPoint Ok(586, 323);

// The centre of the first block of colour at least 8 x 8 pixels in area.
std::optional<QPoint> swatchOf(const QImage &image, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y + 8 <= area.bottom(); ++y)
        for (int x = area.left(); x + 8 <= area.right(); ++x)
            if (pixelsOf(image, QRect(x, y, 8, 8), colour) == 64)
                return QPoint(x + 4, y + 4);
    return std::nullopt;
}

class OptionsE2E : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_THROW(run.start());
        program = &run.program();
        board = run.board();
        panel = run.panel();
    }

    void click(QPoint at)
    {
        x.mouseMove(at);
        x.mouseDown(1);
        x.mouseUp(1);
    }
    void moveIn(const QString &window, QPoint at) { run.moveIn(window, at); }
    QPoint screenPointIn(const QString &window, QPoint at) { return run.screenPointIn(window, at); }
    void clickIn(const QString &window, QPoint at) { run.clickIn(window, at); }
    void key(const char *name) { x.run(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(name)}); }

    QImage boardShot() { return x.screenshot().copy(x.geometry(board)); }

    void saveScreen(const QString &name) { run.saveScreen(name); }

    XSession x;
    MiruneRun run{x};
    QProcess *program = nullptr;
    QString board, panel;
};

TEST_F(OptionsE2E, LitColourAndNumberingChangedInTheDialogShowOnTheBoardAfterOk)
{
    const QRgb defaultLit = qRgb(0xF8, 0xD2, 0x72);
    const QRgb red = qRgb(0xFF, 0x00, 0x00);

    // Route 1 from its first stop, where no fare is due yet, then one step:
    // panel 1 shows a fare, panel 2 none.
    moveIn(panel, ListFrame);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                      QStringLiteral("--delay"), QStringLiteral("100"), QStringLiteral("1")});
    for (QPoint k : ResetRouteOne)
        clickIn(panel, k);
    ASSERT_TRUE(pollUntil([&] { return pixelsOf(boardShot(), Panel2, defaultLit) > 10; }, 30s))
        << "no lamp test", saveScreen(QStringLiteral("options_no_lamp_test.png"));
    ASSERT_TRUE(pollUntil([&] { return pixelsOf(boardShot(), Panel2, defaultLit) == 0; }, 30s))
        << "the lamp test never ended", saveScreen(QStringLiteral("options_lamp_test.png"));
    clickIn(panel, StepForward);
    ASSERT_TRUE(pollUntil([&] {
        const QImage shot = boardShot();
        return pixelsOf(shot, Panel1, defaultLit) > 10 && pixelsOf(shot, Panel2, defaultLit) == 0;
    }, 30s)) << "the fares of route 1 never showed", saveScreen(QStringLiteral("options_no_route.png"));
    const QImage before = boardShot();

    clickIn(panel, Settings);
    const QString dialog = x.waitForWindow(QStringLiteral("mirune"), 30s, QStringLiteral("オプション"));
    ASSERT_FALSE(dialog.isEmpty());
    // The dialog takes clicks once it is up: its digit page shows the lit
    // colour on its button.
    ASSERT_TRUE(pollUntil([&] {
        clickIn(dialog, DigitPage);
        const QPoint face = screenPointIn(dialog, LitColour);
        return (x.screenshot().pixel(face) & 0xFFFFFF) == (defaultLit & 0xFFFFFF);
    }, 20s)) << "the digit page never showed", saveScreen(QStringLiteral("options_no_digit_page.png"));
    // The colour chooser's basic colours hold pure red. The window manager
    // may still move the chooser after it shows, so a swatch counts once two
    // screenshots agree, and a pick that missed is tried again.
    const auto pickRed = [&] {
        clickIn(dialog, LitColour);
        std::optional<QPoint> swatch;
        if (!pollUntil([&] {
                const QImage first = x.screenshot();
                const std::optional<QPoint> seen = swatchOf(first, first.rect(), red);
                swatch = seen ? swatchOf(x.screenshot(), QRect(*seen - QPoint(8, 8), QSize(24, 24)), red) : seen;
                return swatch.has_value();
            }, 20s))
            return false;
        click(*swatch);
        key("Return");
        return pollUntil([&] {
            return (x.screenshot().pixel(screenPointIn(dialog, LitColour)) & 0xFFFFFF) == (red & 0xFFFFFF);
        }, 5s);
    };
    bool picked = false;
    for (int attempt = 0; attempt < 3 && !picked; ++attempt)
        picked = pickRed();
    ASSERT_TRUE(picked) << "red never reached the lit colour button", saveScreen(QStringLiteral("options_no_pick.png"));
    ASSERT_TRUE(pollUntil([&] {
        clickIn(dialog, PanelPage);
        return (x.screenshot().pixel(screenPointIn(dialog, OffColour)) & 0xFFFFFF) == 0xFFFFFF;
    }, 20s)) << "the panel page never showed", saveScreen(QStringLiteral("options_no_panel_page.png"));
    // One notch of the wheel over the list: the next numbering, no popup.
    moveIn(dialog, Numbering);
    x.run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("5")});
    // Nothing on the board has changed yet.
    EXPECT_EQ(boardShot().copy(Panel1), before.copy(Panel1));
    clickIn(dialog, Ok);

    ASSERT_TRUE(pollUntil([&] { return pixelsOf(boardShot(), Panel1, red) > 10; }, 20s))
        << "the lit colour never reached the board", saveScreen(QStringLiteral("options_not_applied.png"));
    // "0,1,2...": label 2 now reads １ as label 1 did, label 1 reads ０. The
    // board may reach the screen in more than one flush.
    QImage after;
    EXPECT_TRUE(pollUntil([&] {
        after = boardShot();
        return after.copy(Label2) == before.copy(Label1) && after.copy(Label1) != before.copy(Label1);
    }, 10s)) << "the labels were not numbered from 0";
    saveScreen(QStringLiteral("options_applied.png"));
    EXPECT_EQ(pixelsOf(after, Panel1, defaultLit), 0);
    EXPECT_EQ(program->state(), QProcess::Running);
}

} // namespace
