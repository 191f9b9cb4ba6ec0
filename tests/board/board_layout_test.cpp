// Where the panels and labels of the board sit, checked against the pixel
// figures of the board drawings rather than recomputed from twips.
#include "board/board_layout.h"
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"

#include <QLabel>
#include <gmock/gmock.h>

namespace {

using namespace board;

// The steps between columns vary from 54 to 56 pixels, so the positions are listed one by one; a
// fixed step from the first column would miss some of them.
constexpr int ColumnLeft[] = {25, 81, 136, 191, 245, 300, 355, 409, 464, 520};
constexpr int PanelTop[] = {127, 167, 206, 245, 284, 323, 364};
// Each label starts 16 to 18 pixels above its panel and is 16 high, so it ends at or above the
// panel's top edge.
constexpr int LabelTop[] = {111, 150, 189, 229, 268, 306, 346};

TEST(BoardLayout, BoardIsAsLargeAsItsPicture)
{
    EXPECT_EQ(layout::boardSize(), QSize(599, 410));
}

TEST(BoardLayout, CornerAndMiddlePanels)
{
    struct Case {
        int k;
        QRect panel;
        QRect label;
    };
    // Besides the corners this takes in the fourth row, panels 31 to 40, whose labels lie one
    // pixel left of their panels: panel 37 starts at x 355, its label at 354.
    const Case cases[] = {
        {1, {25, 127, 52, 20}, {25, 111, 52, 16}},
        {10, {520, 127, 52, 20}, {520, 111, 52, 16}},
        {31, {25, 245, 52, 20}, {24, 229, 52, 16}},
        {37, {355, 245, 52, 20}, {354, 229, 52, 16}},
        {40, {520, 245, 52, 20}, {519, 229, 52, 16}},
        {41, {25, 284, 52, 20}, {25, 268, 52, 16}},
        {61, {25, 364, 52, 20}, {25, 346, 52, 16}},
        {70, {520, 364, 52, 20}, {520, 346, 52, 16}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(layout::panelRect(c.k), c.panel) << "panel " << c.k;
        EXPECT_EQ(layout::labelRect(c.k), c.label) << "label " << c.k;
    }
}

// The grid counts from 1 to 70. Panel 0 exists on the board but has no place in the grid, so it is
// refused here like 71.
TEST(BoardLayout, PanelNumbersOutsideTheGridAreRejected)
{
    for (int k : {0, 71, -1})
        EXPECT_THROW(layout::panelRect(k), std::out_of_range) << k;
}

TEST(FareBoardLayout, EveryFarePanelAndLabelSitsOnTheGrid)
{
    FareBoard board;
    for (int k = 1; k <= 70; ++k) {
        // Numbers count from 1 along each row: k = 37 gives row 3 and column 6, hence left 355 and
        // top 245.
        const int r = (k - 1) / 10;
        const int c = (k - 1) % 10;
        auto *panel = board.findChild<controls::M_Degit *>(QStringLiteral("Degit_%1").arg(k));
        ASSERT_NE(panel, nullptr) << k;
        // The lookup by object name and the accessor must lead to the same widget, as callers may
        // use either.
        EXPECT_EQ(panel, board.farePanel(k));
        EXPECT_EQ(panel->geometry(), QRect(ColumnLeft[c], PanelTop[r], 52, 20)) << k;
        EXPECT_EQ(panel->DegitStyle(), 1) << k;
        // Asks whether the panel would show if the board did. The board is never shown here, so
        // isVisible() would be false for hidden and unhidden parts alike.
        EXPECT_TRUE(panel->isVisibleTo(&board)) << k;

        auto *label = board.findChild<QLabel *>(QStringLiteral("lblSeiriNum_%1").arg(k));
        ASSERT_NE(label, nullptr) << k;
        // Only the fourth row, index 3, has its labels one pixel further left.
        const int shift = r == 3 ? 1 : 0;
        EXPECT_EQ(label->geometry(), QRect(ColumnLeft[c] - shift, LabelTop[r], 52, 16)) << k;
        EXPECT_FALSE(label->isVisibleTo(&board)) << k;
        EXPECT_EQ(label->alignment(), Qt::AlignCenter) << k;
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::white)) << k;
    }
}

// The numbering restarts in each row: label 10 reads １０ and label 11 reads １ again, in full-width
// digits.
TEST(FareBoardLayout, LabelsReadOneToTenAcrossEachRowAtFirst)
{
    FareBoard board;
    const QString row[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３"), QStringLiteral("４"), QStringLiteral("５"),
                           QStringLiteral("６"), QStringLiteral("７"), QStringLiteral("８"), QStringLiteral("９"), QStringLiteral("１０")};
    for (int k = 1; k <= 70; ++k)
        EXPECT_EQ(board.seiriNumLabel(k)->text(), row[(k - 1) % 10]) << k;
}

TEST(FareBoardLayout, WindowAndHiddenParts)
{
    FareBoard board;
    EXPECT_EQ(board.objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(board.size(), QSize(599, 410));
    EXPECT_TRUE(board.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(board.isWindow());

    struct Hidden {
        QString name;
        QRect geometry;
    };
    // These parts exist and have a place, but stay hidden on a new board.
    const Hidden hidden[] = {
        {QStringLiteral("Degit_0"), {140, 2, 52, 20}},
        {QStringLiteral("TimeDegit_0"), {363, 2, 26, 20}},
        {QStringLiteral("TimeDegit_1"), {390, 2, 26, 20}},
        {QStringLiteral("lblSeiriNum_0"), {79, 3, 52, 16}},
    };
    for (const Hidden &h : hidden) {
        auto *w = board.findChild<QWidget *>(h.name);
        ASSERT_NE(w, nullptr) << h.name.toStdString();
        EXPECT_EQ(w->geometry(), h.geometry) << h.name.toStdString();
        EXPECT_FALSE(w->isVisibleTo(&board)) << h.name.toStdString();
    }
    EXPECT_EQ(board.timePanel(0)->Keta(), 2);
    EXPECT_EQ(board.timePanel(1)->Keta(), 2);
    EXPECT_EQ(board.farePanel(0)->DegitStyle(), 0);
    // An index past the end gives null here, whereas layout::panelRect() throws for the same
    // number.
    EXPECT_EQ(board.farePanel(71), nullptr);

    auto *line = board.findChild<controls::ChimeiCtl_DX *>(QStringLiteral("ChimeiCtl"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line, board.stopNameLine());
    EXPECT_EQ(line->geometry(), QRect(83, 26, 432, 55));
    EXPECT_TRUE(line->isVisibleTo(&board));
    EXPECT_EQ(line->BackColor(), 0x404040u);
    EXPECT_EQ(line->ForeColor(), 0x80C0FFu);
    EXPECT_EQ(board.timePanel(2), nullptr);
}

} // namespace
