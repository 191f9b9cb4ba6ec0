#pragma once
// Japanese text may wrap between any two characters, so a message box can
// cut a word in two (「扱えませ／ん。」). Joined here, a long line wraps only
// after a sentence's "。".

#include <QString>

namespace console {

// plain with an invisible word joiner (U+2060) between the characters of
// each sentence: it shows the same characters, and wraps only between
// sentences.
QString unbrokenSentences(const QString &plain);

} // namespace console
