/*
 * Breaks text into lines of a given terminal width, counting columns by each character's Unicode
 * East Asian Width. Every input line is handled alone: one that fits passes unchanged, and a wider
 * one is rebuilt character by character, cut at the last allowed place whenever it grows too wide.
 * The rest moves to a new line behind the indentation worked out from the original line.
 */
#include "helperlib/terminal_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <unicode/uchar.h>

namespace helperlib {

namespace {

int charWidth(char32_t c)
{
    const auto width = u_getIntPropertyValue(UChar32(c), UCHAR_EAST_ASIAN_WIDTH);
    return (width == U_EA_WIDE || width == U_EA_FULLWIDTH) ? 2 : 1;
}

bool isWide(char32_t c)
{
    return charWidth(c) == 2;
}

// Japanese line-breaking rules: these never start a line...
bool closes(char32_t c)
{
    return QStringView(u"、。，．）」』】〕〉》］｝ー・：；？！ぁぃぅぇぉっゃゅょァィゥェォッャュョ").contains(QChar(char16_t(c)))
           || QStringView(u",.):;?!]}").contains(QChar(char16_t(c)));
}

// ...and these never end one.
bool opens(char32_t c)
{
    return QStringView(u"（「『【〔〈《［｛([{").contains(QChar(char16_t(c)));
}

// Whether a line may break between a and b (b starting the next line).
bool mayBreakBetween(char32_t a, char32_t b)
{
    // A break falls after a space, not before it: "a b" may break in front of b only. This comes
    // before the punctuation rules, so a space permits a break even in front of a bracket.
    if (a == U' ' || b == U' ')
        return b != U' ' || a == U' ';
    if (closes(b) || opens(a))
        return false;
    // One wide neighbour is enough: 漢A may break, AB may not.
    return isWide(a) || isWide(b);
}

// The column where a continued line starts.
int continuationIndent(const QString &line)
{
    // Takes everything up to the text after the first run of two or more spaces. "  --name VALUE
    // text" gives 2 + 6 + 1 + 5 + 3 = 17 columns.
    static const QRegularExpression option(QStringLiteral("^( +-\\S.*?  +)\\S"));
    static const QRegularExpression item(QStringLiteral("^( *・)"));
    if (const QRegularExpressionMatch m = option.match(line); m.hasMatch())
        return displayWidth(m.captured(1));
    if (const QRegularExpressionMatch m = item.match(line); m.hasMatch())
        return displayWidth(m.captured(1));
    int spaces = 0;
    while (spaces < line.size() && line[spaces] == u' ')
        ++spaces;
    return spaces;
}

// The last place in line, past its indentation, where a next line may start.
qsizetype lastBreak(const std::u32string &line, int indent)
{
    // Stopping above indent keeps the cut out of a continued line's leading spaces, which would
    // give an empty line and leave the same text to cut again.
    for (qsizetype i = qsizetype(line.size()) - 1; i > indent; --i) {
        if (mayBreakBetween(line[size_t(i - 1)], line[size_t(i)]))
            return i;
    }
    return -1;
}

int widthOf(const std::u32string &line)
{
    int width = 0;
    for (const char32_t c : line)
        width += charWidth(c);
    return width;
}

QStringList fitLine(const QString &line, int columns)
{
    const int indent = continuationIndent(line);
    QStringList lines;
    std::u32string current;
    for (const uint c : line.toUcs4()) {
        current.push_back(char32_t(c));
        // With 6 columns, 日本語。 takes 8; 。 may not start a line, so the cut falls before 語 and
        // leaves 日本. Where no cut is allowed, the line grows past columns until one is.
        const qsizetype at = widthOf(current) > columns ? lastBreak(current, indent) : -1;
        if (at < 0)
            continue;
        std::u32string head = current.substr(0, size_t(at));
        std::u32string tail = current.substr(size_t(at));
        while (!head.empty() && head.back() == U' ')
            head.pop_back();
        while (!tail.empty() && tail.front() == U' ')
            tail.erase(0, 1);
        lines << QString::fromStdU32String(head);
        current = std::u32string(size_t(indent), U' ') + tail;
    }
    lines << QString::fromStdU32String(current);
    return lines;
}

} // namespace

int displayWidth(const QString &text)
{
    // Counted in UTF-32, so a surrogate pair is one character.
    return widthOf(text.toStdU32String());
}

QString fitToColumns(const QString &text, int columns)
{
    QStringList out;
    for (const QString &line : text.split(u'\n'))
        out << (displayWidth(line) <= columns ? QStringList{line} : fitLine(line, columns));
    return out.join(u'\n');
}

} // namespace helperlib
