#pragma once
// What a synthesiser is given: the text of a record as it may come out of a
// damaged or hand-made announcement file, made safe to hand on. Control
// characters (a NUL byte from a crash-damaged file, escape sequences) go,
// line and tab breaks become spaces (the speech program reads one line at a
// time and would speak only the last one), and the text is cut to what the
// program reads in one piece.

#include <QString>

namespace announce {

// open_jtalk reads its input in lines of at most 1023 bytes of UTF-8.
inline constexpr qsizetype kSpeechTextMaxBytes = 1000;

// The text with control and unpaired surrogate characters dropped, breaks
// turned into spaces, surrounding spaces trimmed, and cut at a character
// boundary so that its UTF-8 form holds at most maxBytes bytes.
QString speechText(const QString &text, qsizetype maxBytes = kSpeechTextMaxBytes);

} // namespace announce
