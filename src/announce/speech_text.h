#pragma once
// What a synthesiser is given: the text of a record as it may come out of a
// damaged or hand-made announcement file, made safe to hand on. Control
// characters (a NUL byte from a crash-damaged file, escape sequences) go,
// line and tab breaks become spaces (the speech program reads one line at a
// time and would speak only the last one), and the text is cut to what the
// program reads in one piece.

#include <QString>
#include <QStringList>

namespace announce {

// open_jtalk reads its input in lines of at most 1023 bytes of UTF-8.
inline constexpr qsizetype kSpeechTextMaxBytes = 1000;

// The text with control and unpaired surrogate characters dropped, breaks
// turned into spaces, surrounding spaces trimmed, and cut at a character
// boundary so that its UTF-8 form holds at most maxBytes bytes.
QString speechText(const QString &text, qsizetype maxBytes = kSpeechTextMaxBytes);

// The sentences of a text, each with its closing mark (。！？ and their
// half-width forms), so that the first can be heard while the rest are
// still being rendered. Empty parts are left out.
QStringList speechSentences(const QString &text);

} // namespace announce
