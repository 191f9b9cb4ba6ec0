#include "gtfs/written_text.h"

#include "announce/announcement_file.h"

#include "helperlib/cp932.h"

#include <QStringList>

#include <algorithm>

namespace gtfs {
namespace {

QString codePoint(const QString &character)
{
    return QStringLiteral("U+") + QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
}

// CP932 holds every ASCII character under its own code, so such a text
// needs no converter.
bool isAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

QString replacement(const QString &character)
{
    const QString compatible = character.normalized(QString::NormalizationForm_KC);
    return helperlib::cp932CanEncode(compatible) ? compatible : QStringLiteral("?");
}

} // namespace

WrittenText writtenText(const std::function<QString()> &what, const QString &text)
{
    const QString quotable = announce::quotableText(text);
    WrittenText written;
    QStringList lacking;
    // The text is checked as a whole, and again after each character that
    // CP932 lacks: a check opens a converter, which costs more than the
    // check itself.
    for (qsizetype i = 0; i < quotable.size();) {
        qsizetype bad = 0;
        const QString rest = quotable.mid(i);
        if (isAscii(rest) || helperlib::cp932CanEncode(rest, &bad)) {
            written.text += rest;
            break;
        }
        written.text += rest.first(bad);
        i += bad;
        const qsizetype length = quotable.at(i).isHighSurrogate() && i + 1 < quotable.size() ? 2 : 1;
        const QString character = quotable.mid(i, length);
        written.text += replacement(character);
        lacking.append(character + u' ' + codePoint(character));
        i += length;
    }
    if (!lacking.isEmpty())
        written.note = QStringLiteral("%1「%2」には CP932 で表せない文字があります（%3）。「%4」と書きました。")
                           .arg(what(), text, lacking.join(QStringLiteral("、")), written.text);
    else if (quotable != text)
        written.note = QStringLiteral("%1「%2」には二重引用符か改行があります。「%3」と書きました。")
                           .arg(what(), text, written.text);
    return written;
}

} // namespace gtfs
