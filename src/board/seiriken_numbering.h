#pragma once
// The texts of the ticket-number labels over the fare panels. Boards number
// their panels in twelve ways: from 1, from 0, or with a first panel for
// passengers without a ticket ("な し", "無 券", "券なし", "券無し" or blank),
// the numbers then starting on panel 2 (counting from 1) or keeping their own
// panels (counting from 2). Numbers are written in full-width digits.

#include <QString>

#include <array>

namespace board {

inline constexpr int SeiriLabelCount = 70;
inline constexpr int SeiriNumStyleCount = 12;

// Entry k - 1 is the text of label k.
using SeiriLabelTexts = std::array<QString, SeiriLabelCount>;

// n in full-width digits; with zeroPad at least two digits ("０７").
QString seiriNumberText(int n, bool zeroPad);

// Writes the 70 texts of style (0..11) into texts; zeroPad is a flag, any
// value other than 0 giving one-digit numbers a leading zero. A style outside
// 0..11 (a list with no entry chosen gives -1) leaves every text as it was.
void SeirikenNumSet(qint16 style, qint16 zeroPad, SeiriLabelTexts &texts);

} // namespace board
