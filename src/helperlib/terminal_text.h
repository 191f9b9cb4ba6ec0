#pragma once
// Text for a terminal, where a wide or full-width character (kanji, kana,
// full-width punctuation) takes two columns and every other one takes one.

#include <QString>

namespace helperlib {

// The columns the text takes on one line.
int displayWidth(const QString &text);

// The text with every line wider than columns broken into lines that fit.
// A line breaks at a space or between two Japanese characters, never before
// closing punctuation (「、」「。」「）」...) nor after opening punctuation
// (「（」「「」...), and never inside a word of Latin letters. Continued lines
// keep the line's indentation; an option line ("  --name VALUE   text")
// continues under its text and a "・" item under its first character.
QString fitToColumns(const QString &text, int columns = 80);

} // namespace helperlib
