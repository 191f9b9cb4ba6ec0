#pragma once
// Where everything sits on the board window, in twips as the form was laid
// out (helperlib/twips.h gives pixels); the functions give pixels.

#include "helperlib/twips.h"

#include <QRect>
#include <array>

namespace board::layout {

inline constexpr int PanelCount = 70;
inline constexpr int PanelsPerRow = 10;
inline constexpr int RowCount = PanelCount / PanelsPerRow;

// The window, and the built-in picture, are exactly this large.
inline constexpr int BoardWidthTwips = 8985;
inline constexpr int BoardHeightTwips = 6150;

inline constexpr std::array<int, PanelsPerRow> PanelLeftTwips{
    375, 1215, 2040, 2865, 3675, 4500, 5325, 6135, 6960, 7800};
inline constexpr std::array<int, RowCount> PanelTopTwips{
    1905, 2505, 3090, 3675, 4260, 4845, 5460};
inline constexpr std::array<int, RowCount> LabelTopTwips{
    1665, 2250, 2835, 3435, 4020, 4590, 5190};
// Row 4's labels were placed one pixel left of their panels.
inline constexpr int LabelShiftedRow = 4;
inline constexpr int LabelShiftTwips = 15;

inline constexpr int PanelWidthTwips = 780;
inline constexpr int PanelHeightTwips = 300;
inline constexpr int LabelWidthTwips = 780;
inline constexpr int LabelHeightTwips = 240;

inline constexpr twips::Rect ChimeiTwips{1245, 390, 6480, 825};
inline constexpr std::array<twips::Rect, 2> TimeDegitTwips{
    twips::Rect{5445, 30, 390, 300}, twips::Rect{5850, 30, 390, 300}};
inline constexpr twips::Rect SparePanelTwips{2100, 30, 780, 300};
inline constexpr twips::Rect SpareLabelTwips{1185, 45, 780, 240};

QSize boardSize();

// Panel k (1..70): row (k - 1) / 10 + 1, column (k - 1) % 10 + 1.
int panelRow(int k);
int panelColumn(int k);
QRect panelRect(int k);
QRect labelRect(int k);

} // namespace board::layout
