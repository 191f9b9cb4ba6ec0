#pragma once
// Where every control of the operation panel sits, in twips as the panel
// was drawn, so the figures can be checked against the drawings
// (helperlib/twips.h gives the pixels Qt lays out in).

#include "helperlib/twips.h"

#include <QRect>

#include <array>

namespace console::layout {

// The client area with the preview closed; the window's outer width is
// 5385 twips closed and 9000 open, so the border takes 90 twips.
inline constexpr int ClientWidthTwips = 5295;
inline constexpr int ClientHeightTwips = 2595;
inline constexpr int OuterWidthClosedTwips = 5385;
inline constexpr int OuterWidthOpenTwips = 9000;
inline constexpr int BorderWidthTwips = OuterWidthClosedTwips - ClientWidthTwips;

// The panel itself.
inline constexpr twips::Rect Frame1{30, -60, 1995, 2625};
inline constexpr twips::Rect Check1{2130, 75, 1275, 375};
inline constexpr twips::Rect Command2_0{2070, 495, 645, 750};
inline constexpr twips::Rect Command2_1{2730, 495, 690, 750};
inline constexpr twips::Rect grpM_Tape{2085, 1260, 1290, 1275};
inline constexpr twips::Rect Frame2{3465, 60, 1695, 720};
inline constexpr twips::Rect Frame6{3450, 780, 1725, 1410};
inline constexpr twips::Rect Command4{3450, 2250, 840, 300};
inline constexpr twips::Rect Command8{4290, 2250, 870, 300};
inline constexpr twips::Rect Check4{4935, 45, 330, 300};
inline constexpr twips::Rect Label4{5370, 135, 1350, 225};
inline constexpr twips::Rect picSeirikenPrev{5415, 390, 3300, 1395};
// The room a ticket preview may take: from the preview's corner to a margin
// short of the opened panel's right edge, and down to the company list.
inline constexpr twips::Rect PreviewRoom{5415, 390, 3375, 1770};
inline constexpr twips::Rect Combo1{5430, 2160, 3000, 300};

// Inside the list frame Frame1(0).
inline constexpr twips::Rect Label5{225, 255, 1530, 375};
inline constexpr twips::Rect Label6{240, 705, 705, 240};
inline constexpr twips::Rect Label7{1425, 705, 360, 240};
inline constexpr twips::Rect Picture1{1065, 825, 165, 465};
inline constexpr twips::Rect Command1_0{105, 1455, 1845, 315};
constexpr twips::Rect List2(int i) { return {90 + 195 * i, 915, 465, 315}; }
constexpr twips::Rect List3(int i) { return {1230 + 240 * i, 915, 225, 315}; }

// Inside the keypad frame Frame1(1).
inline constexpr twips::Rect Label9{255, 165, 1545, 330};
inline constexpr std::array<twips::Rect, 3> Label2{
    twips::Rect{225, 180, 810, 315}, twips::Rect{1125, 180, 150, 150}, twips::Rect{1290, 180, 465, 270}};
inline constexpr twips::Rect Command1_1{330, 2250, 1380, 315};
// Keys in rows top to bottom: 7 8 9 / 4 5 6 / 1 2 3 / 0 系統 区間.
inline constexpr std::array<int, 3> KeyColumnTwips{330, 810, 1290};
inline constexpr std::array<int, 4> KeyRowTwips{570, 975, 1395, 1815};
constexpr twips::Rect keyRect(int key)
{
    // Where key k sits: column and row of the pad.
    constexpr int column[12] = {0, 0, 1, 2, 0, 1, 2, 0, 1, 2, 1, 2};
    constexpr int row[12] = {3, 2, 2, 2, 1, 1, 1, 0, 0, 0, 3, 3};
    return {KeyColumnTwips[std::size_t(column[key])], KeyRowTwips[std::size_t(row[key])], 450,
            key == 0 ? 405 : 390};
}

// Inside the backlight frame Frame2 and the scroll frame Frame6 (pixels,
// laid out to fit the frames).
inline constexpr std::array<QRect, 3> Option4Pixels{QRect(6, 17, 33, 26), QRect(40, 17, 33, 26),
                                                    QRect(74, 17, 33, 26)};

} // namespace console::layout
