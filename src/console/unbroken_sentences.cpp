/*
 * Builds the joined text in one pass, testing each character against the one before it.
 */
#include "console/unbroken_sentences.h"

namespace console {

namespace {

constexpr QChar kWordJoiner(0x2060);

bool joinable(QChar before, QChar after)
{
    // In "あ。い" a joiner goes before the "。" but not after it; line breaks get none on either side.
    return before != u'。' && before != u'\r' && before != u'\n' && after != u'\r' && after != u'\n';
}

} // namespace

QString unbrokenSentences(const QString &plain)
{
    QString joined;
    joined.reserve(plain.size() * 2);
    for (qsizetype i = 0; i < plain.size(); ++i) {
        if (i > 0 && joinable(plain[i - 1], plain[i]))
            joined.append(kWordJoiner);
        joined.append(plain[i]);
    }
    return joined;
}

} // namespace console
