/*
 * Turns a feed text into what CP932 can hold and describes the change. writtenText makes the text
 * quotable first, then copies the stretches that firstLacking passes over and replaces each
 * character it stops at. The memo carries its findings from one text to the next, so callers
 * should pass the same one along.
 */
#include "gtfs/written_text.h"

#include "announce/announcement_file.h"

#include "helperlib/cp932.h"

#include <QStringList>

namespace gtfs {
namespace {

// Gives at least four hex digits: "é" becomes U+00E9, and a surrogate pair one number such as
// U+20BB7.
QString codePoint(const QString &character)
{
    return QStringLiteral("U+") + QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0');
}

QString replacement(const QString &character)
{
    // The compatible form may be longer than the original: the ligature "ﬁ" becomes the two
    // letters "fi".
    const QString compatible = character.normalized(QString::NormalizationForm_KC);
    return helperlib::cp932CanEncode(compatible) ? compatible : QStringLiteral("?");
}

} // namespace

qsizetype Cp932Memo::firstLacking(const QString &text, qsizetype from)
{
    for (qsizetype i = from; i < text.size();) {
        const char16_t unit = text.at(i).unicode();
        // CP932 holds every ASCII character under its own code.
        if (unit < 0x80 || (unit < held_.size() && held_[unit])) {
            ++i;
            continue;
        }
        // A surrogate pair is one character, asked for each time (CP932 holds none).
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        // Returns without recording anything: held_ remembers only characters that CP932 has, so a
        // lacking one is asked for again each time.
        if (!helperlib::cp932CanEncode(text.mid(i, length)))
            return i;
        if (length == 1) {
            // Takes effect the first time only. Until then held_ is empty, and the size test above
            // keeps the lookup in range.
            held_.resize(0x10000);
            held_[unit] = true;
        }
        i += length;
    }
    return -1;
}

WrittenText writtenText(const std::function<QString()> &what, const QString &text, Cp932Memo &memo)
{
    const QString quotable = announce::quotableText(text);
    WrittenText written;
    QStringList lacking;
    for (qsizetype i = 0; i < quotable.size();) {
        const qsizetype bad = memo.firstLacking(quotable, i);
        if (bad < 0) {
            written.text += quotable.mid(i);
            break;
        }
        written.text += quotable.mid(i, bad - i);
        i = bad;
        const qsizetype length = quotable.at(i).isHighSurrogate() && i + 1 < quotable.size() ? 2 : 1;
        const QString character = quotable.mid(i, length);
        written.text += replacement(character);
        lacking.append(character + u' ' + codePoint(character));
        i += length;
    }
    // The CP932 note goes first, so a text with quotes as well gets only this one. All values go
    // into one arg call, so a "%2" inside a name is not taken for a placeholder.
    if (!lacking.isEmpty())
        written.note = QStringLiteral("%1「%2」には CP932 で表せない文字があります（%3）。「%4」と書きました。")
                           .arg(what(), text, lacking.join(QStringLiteral("、")), written.text);
    else if (quotable != text)
        written.note = QStringLiteral("%1「%2」には二重引用符か改行があります。「%3」と書きました。")
                           .arg(what(), text, written.text);
    return written;
}

} // namespace gtfs
