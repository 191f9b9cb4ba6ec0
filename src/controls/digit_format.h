#pragma once
// Formatting of a digit panel's value, apart from any widget: the zero rule,
// the zero fill, the shift and the tail that decide which character each cell
// shows, and the range rules of the panel's setters.

#include <QString>
#include <QVariant>

#include <optional>

namespace controls::digit_format {

// The number a value stands for: a number itself, or a text that reads as
// one (blanks around it, an optional sign, digits with an optional fraction
// and exponent: " 12", "-1", "3.5", "1e2"). Any other text, an empty value
// and a non-finite double stand for no number.
std::optional<double> numericValue(const QVariant &value);

// The plain text of a value: numbers as Visual Basic prints them (9.0 gives
// "9", 2.5 gives "2.5"), texts as they are, an empty value as "".
QString valueText(const QVariant &value);

// Substitutes 0, -1 and the empty text as ZeroMode says: 0 blanks a zero,
// 1 shows a zero for 0 or the empty text, 2 shows 0 for -1 and blanks a zero,
// 3 shows 0 for all three. Any other mode and any other value pass unchanged.
QVariant applyZeroRule(const QVariant &value, int zeroMode);

// The number rounded to a whole number (halves away from zero) with at least
// fillZero digits, the sign in front: 7 gives "007", -1 gives "-001".
QString zeroFilled(double number, int fillZero);

// What a panel of keta cells shows for value: the zero rule, then the zero
// fill of a numeric copy when fillZero is 1 or more, then shift trailing
// blanks, then the last keta characters. Out-of-range settings (as the
// settings dialog may hand back) mean no fill, no shift, no substitution.
QString panelText(const QVariant &value, int keta, int zeroMode, int fillZero, int shift);

// Range rules of the setters.
qint16 normalizedKeta(qint16 keta);                    // 1..15, else 4
qint16 normalizedDegitSize(qint16 size);               // 1, 2 or 3, else 0
qint16 normalizedZeroMode(qint16 zeroMode);            // 4 or more becomes 0
qint16 normalizedFillZero(qint16 fillZero, qint16 keta); // at most keta
qint16 normalizedShift(qint16 shift, qint16 keta);     // 0..keta-1

} // namespace controls::digit_format
