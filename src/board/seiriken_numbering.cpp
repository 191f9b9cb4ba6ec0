#include "board/seiriken_numbering.h"

namespace board {

namespace {

// The first label's text of the styles 2 to 11, two styles each; the first
// two carry an ordinary space between their characters, as the boards do.
QString firstLabelText(int style)
{
    static const char16_t *const texts[] = {u"な し", u"無 券", u"券なし", u"券無し", u""};
    return QString::fromUtf16(texts[(style - 2) / 2]);
}

} // namespace

QString seiriNumberText(int n, bool zeroPad)
{
    QString text = zeroPad ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n);
    for (QChar &ch : text)
        ch = QChar(ch.unicode() - u'0' + u'０');
    return text;
}

void SeirikenNumSet(qint16 style, qint16 zeroPad, SeiriLabelTexts &texts)
{
    if (style < 0 || style >= SeiriNumStyleCount)
        return;
    const bool pad = zeroPad != 0;
    if (style >= 2)
        texts[0] = firstLabelText(style);
    // Style 0 and the odd styles from 3 keep number n on label n; style 1
    // and the even styles from 2 put it on label n + 1.
    const bool ownPanel = style == 0 || (style >= 3 && style % 2 == 1);
    const int first = style == 0 ? 1 : style == 1 ? 0 : ownPanel ? 2 : 1;
    const int last = ownPanel ? SeiriLabelCount : SeiriLabelCount - 1;
    for (int n = first; n <= last; ++n) {
        const int label = ownPanel ? n : n + 1;
        texts[std::size_t(label - 1)] = seiriNumberText(n, pad);
    }
}

} // namespace board
