/*
 * Turns a panel number from 1 to 70 into pixel rectangles: the number gives a row and a column,
 * these index the twips tables, and the conversion to pixels comes last. A number outside the
 * range throws std::out_of_range before a table is read.
 */
#include "board/board_layout.h"

#include <stdexcept>

namespace board::layout {

using twips::toPixels;

namespace {

void checkPanel(int k)
{
    if (k < 1 || k > PanelCount)
        throw std::out_of_range("fare panel number out of range 1..70");
}

} // namespace

QSize boardSize()
{
    return {toPixels(BoardWidthTwips), toPixels(BoardHeightTwips)};
}

int panelRow(int k)
{
    checkPanel(k);
    return (k - 1) / PanelsPerRow + 1;
}

int panelColumn(int k)
{
    checkPanel(k);
    return (k - 1) % PanelsPerRow + 1;
}

QRect panelRect(int k)
{
    const auto r = static_cast<std::size_t>(panelRow(k) - 1);
    const auto c = static_cast<std::size_t>(panelColumn(k) - 1);
    return toPixels(twips::Rect{PanelLeftTwips[c], PanelTopTwips[r], PanelWidthTwips, PanelHeightTwips});
}

QRect labelRect(int k)
{
    const int row = panelRow(k);
    const auto r = static_cast<std::size_t>(row - 1);
    const auto c = static_cast<std::size_t>(panelColumn(k) - 1);
    // Label 34 is in row 4, column 4, so it starts at 2865 - 15 = 2850 twips.
    const int left = PanelLeftTwips[c] - (row == LabelShiftedRow ? LabelShiftTwips : 0);
    return toPixels(twips::Rect{left, LabelTopTwips[r], LabelWidthTwips, LabelHeightTwips});
}

} // namespace board::layout
