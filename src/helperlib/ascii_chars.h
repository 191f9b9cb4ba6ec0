#pragma once
// ASCII character classes for names and numbers that the program's own files
// and settings spell: QChar's own tests (isDigit, isLetterOrNumber) take in
// every script's digits and letters.

#include <QChar>
#include <QStringView>

#include <algorithm>

namespace helperlib {

constexpr bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

constexpr bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

inline bool isAsciiDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

} // namespace helperlib
