#pragma once
// The in-memory fare table of the loaded route and the route state that goes
// with it. Plain data, no widgets.

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>

namespace fare {

constexpr int kFareRows = 301;     // rows 1..301
constexpr int kFareColumns = 150;  // columns 1..150; 1..70 are the fares

struct FareRow {
    QString Chimei;
    qint16 SeiriNo = 0;
    std::array<qint16, kFareColumns> Columns{};  // Columns[c - 1] is column c
};

// Route state: written by the reset and by stepping.
struct RouteState {
    QString RouteDigits;  // as entered, leading zeros kept
    qint16 StartPos = 0;
    qint16 CurPos = 0;    // 0-based: the row shown is CurPos + 1
    qint16 RowCount = 0;
};

} // namespace fare
