#pragma once
// Conversion between Unicode and the Japanese ANSI code page (CP932, the
// Windows flavour of Shift_JIS). Every file the board reads or writes and
// every byte-wise text operation goes through here, so that the bytes match
// what a Windows program of the same era wrote.

#include <QByteArray>
#include <QString>

namespace helperlib {

// Encodes text as CP932. A character that CP932 cannot hold becomes "?"
// (0x3F), as Windows writes it.
QByteArray toCp932(const QString &text);

// Decodes CP932 bytes. A byte sequence that is not valid CP932 (a lone lead
// byte, say) decodes to U+FFFD.
QString fromCp932(const QByteArray &bytes);

// Whether every character of text has a CP932 code. When it does not and
// firstBad is given, *firstBad receives the index (in UTF-16 units) of the
// first character that has none.
bool cp932CanEncode(const QString &text, qsizetype *firstBad = nullptr);

} // namespace helperlib
