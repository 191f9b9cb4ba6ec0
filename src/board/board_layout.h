#pragma once
// Where everything sits on the board window. The form was laid out in twips
// (15 to the pixel); the tables keep those figures so they can be checked
// against the board drawings, and the functions give pixels.

#include <QRect>
#include <array>

namespace board::layout {

inline constexpr int TwipsPerPixel = 15;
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

struct TwipsRect {
    int left, top, width, height;
};

inline constexpr TwipsRect ChimeiTwips{1245, 390, 6480, 825};
inline constexpr std::array<TwipsRect, 2> TimeDegitTwips{
    TwipsRect{5445, 30, 390, 300}, TwipsRect{5850, 30, 390, 300}};
inline constexpr TwipsRect SparePanelTwips{2100, 30, 780, 300};
inline constexpr TwipsRect SpareLabelTwips{1185, 45, 780, 240};

// Twips to pixels, rounded to the nearest pixel.
constexpr int toPixels(int twips)
{
    return (twips >= 0 ? twips + TwipsPerPixel / 2 : twips - TwipsPerPixel / 2) / TwipsPerPixel;
}
constexpr int toTwips(int pixels) { return pixels * TwipsPerPixel; }

QRect toPixels(const TwipsRect &r);
QSize boardSize();

// Panel k (1..70): row (k - 1) / 10 + 1, column (k - 1) % 10 + 1.
int panelRow(int k);
int panelColumn(int k);
QRect panelRect(int k);
QRect labelRect(int k);

} // namespace board::layout
