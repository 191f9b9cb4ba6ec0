#pragma once
// The encodings a setting can have. Each maps onto the width it has in the
// settings file, so the file codec and the options dialog can treat every
// field of a kind alike.

#include <QtGlobal>

namespace settings {

using Check = qint16;      // the state of a check box: 0 off, 1 on
using Choice = qint16;     // one option button: -1 chosen, 0 not chosen
using ListIndex = qint16;  // 0-based entry of a list, -1 = no entry chosen
using ColorRef = quint32;  // 0x00BBGGRR
using Position = qint32;   // screen coordinate in twips

inline constexpr Check CheckOff = 0;
inline constexpr Check CheckOn = 1;
inline constexpr Choice Chosen = -1;
inline constexpr Choice NotChosen = 0;
inline constexpr ListIndex NoEntry = -1;

enum class FieldKind {
    Check,
    Choice,
    ListIndex,
    Colour,
    Position,
    Text,
    Int16,  // a plain 16-bit number (a panel state, a digit property)
    Int32,  // a plain 32-bit number (a scroll bar value)
};

} // namespace settings
