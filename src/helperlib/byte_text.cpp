/*
 * Both functions convert to CP932 first and count in the result, so "A" takes one byte and a kanji
 * two.
 */
#include "byte_text.h"

#include "cp932.h"

namespace helperlib {

int LenB_ASCII(const QString &text)
{
    return int(toCp932(text).size());
}

QString MidB_ASCII(const QString &text, int first, int count)
{
    if (count < 1)
        return {};
    const QByteArray bytes = toCp932(text);
    const qsizetype start = qMax(first, 1) - 1;
    if (start >= bytes.size())
        return {};
    return fromCp932(bytes.mid(start, count));
}

} // namespace helperlib
