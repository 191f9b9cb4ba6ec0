#pragma once
// Byte-wise text functions of the helper library: lengths and substrings
// counted in CP932 bytes, not in characters. A substring that starts or ends
// inside a double-byte character keeps the half it got, so the caller sees the
// same split that the board's byte-pair layout produces.

#include <QString>

namespace helperlib {

// Number of bytes of text in CP932.
int LenB_ASCII(const QString &text);

// count bytes of text's CP932 form from the 1-based byte position first
// (fewer at the end, none beyond it), converted back to Unicode. A first
// below 1 counts as 1; a count below 1 gives the empty text.
QString MidB_ASCII(const QString &text, int first, int count);

} // namespace helperlib
