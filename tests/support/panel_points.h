#pragma once
// Where the operation panel's controls are, in the panel's client pixels
// (the keypad frame in view, as on a first start), for whole-program tests
// that click them.

#include <QPoint>
#include <QRect>

#include <array>

namespace e2e::panel {

// The list frame; a double-click on it brings the keypad to the front.
inline constexpr QPoint ListFrame(67, 47);
// The keypad: "系統", "区間", the digit 1 and its "リセット".
inline constexpr QPoint KeyRoute(71, 130);
inline constexpr QPoint KeyStop(103, 130);
inline constexpr QPoint Key1(39, 102);
inline constexpr QPoint KeypadReset(70, 156);
// "データ送り" and "表示消去".
inline constexpr QPoint StepForward(205, 58);
inline constexpr QPoint DisplayClear(184, 17);
// The middle of each scroll bar, the late-night switch and "設定...".
inline constexpr QPoint SpeedTrough(262, 78);
inline constexpr QPoint WaitTrough(262, 110);
inline constexpr QPoint LateNight(284, 132);
inline constexpr QPoint Settings(258, 160);
// ">>" and the corner of the preview it opens.
inline constexpr QPoint OpenPreview(340, 13);
inline constexpr QPoint PreviewTopLeft(361, 26);
// The tape group and its two green keys.
inline constexpr QPoint TapeGroup(139, 84);
inline constexpr QPoint TapeBack = TapeGroup + QPoint(23, 32);
inline constexpr QPoint TapeNext = TapeGroup + QPoint(63, 32);

// Route 1 from stop 1 on the keypad, ending with its "リセット".
inline constexpr std::array<QPoint, 5> ResetRouteOne{KeyRoute, Key1, KeyStop, Key1, KeypadReset};

} // namespace e2e::panel
