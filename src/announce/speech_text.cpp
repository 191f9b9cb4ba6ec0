/*
 * Filters text one code point at a time into a single line within a byte budget, and separately
 * splits text at sentence marks. The two functions share no state and do not call each other.
 */
#include "announce/speech_text.h"

namespace announce {

namespace {

qsizetype utf8Length(char32_t code)
{
    return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
}

bool isBreak(char32_t code)
{
    return code == u'\t' || code == u'\n' || code == u'\r' || code == 0x2028 || code == 0x2029;
}

} // namespace

QString speechText(const QString &text, qsizetype maxBytes)
{
    QString kept;
    kept.reserve(text.size());
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text.at(i).unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        } else if (QChar::isSurrogate(code)) {
            continue;
        }
        // Breaks are tested first because tab, line feed and carriage return are control
        // characters too; the next branch would drop them and join the words around them.
        if (isBreak(code))
            code = u' ';
        else if (QChar::category(code) == QChar::Other_Control || QChar::category(code) == QChar::Other_Format)
            continue;
        // Stops rather than skips, so the result has no gap: at 999 of 1000 bytes, a three-byte
        // kana ends the text.
        if (bytes + utf8Length(code) > maxBytes)
            break;
        bytes += utf8Length(code);
        kept.append(QString::fromUcs4(&code, 1));
    }
    return kept.trimmed();
}

QStringList speechSentences(const QString &text)
{
    static const QString ends = QStringLiteral("。！？!?");
    QStringList sentences;
    QString current;
    for (QChar c : text) {
        current += c;
        if (ends.contains(c)) {
            if (!current.trimmed().isEmpty())
                sentences << current.trimmed();
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        sentences << current.trimmed();
    return sentences;
}

} // namespace announce
