// Text for an 80-column terminal: widths with full-width characters, and
// long help lines broken where Japanese text may break.
#include "helperlib/terminal_text.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using helperlib::displayWidth;
using helperlib::fitToColumns;

TEST(TerminalText, WideAndFullWidthCharactersTakeTwoColumns)
{
    EXPECT_EQ(displayWidth(QStringLiteral("mirune")), 6);
    EXPECT_EQ(displayWidth(QStringLiteral("運賃データ")), 10);
    EXPECT_EQ(displayWidth(QStringLiteral("（CP932）")), 9);
    EXPECT_EQ(displayWidth(QStringLiteral("ｽｸﾛｰﾙ")), 5);  // half-width kana
}

TEST(TerminalText, LinesThatFitAreKeptAsTheyAre)
{
    const QString text = QStringLiteral("使い方: mirune-route check FILE.hy3\n\n  -h, --help  この説明\n");
    EXPECT_EQ(fitToColumns(text, 80), text);
}

TEST(TerminalText, LongLinesBreakWithinTheWidth)
{
    struct Case {
        const char16_t *line;
        int columns;
        QStringList expected;
    };
    const Case cases[] = {
        // Between Japanese characters, never before 「。」 or 「、」.
        {u"あいうえおかきくけこ。", 10, {u"あいうえお"_qs, u"かきくけ"_qs, u"こ。"_qs}},
        {u"あいう、えお", 6, {u"あい"_qs, u"う、え"_qs, u"お"_qs}},
        // Never after an opening bracket.
        {u"あい（うえ）", 6, {u"あい"_qs, u"（う"_qs, u"え）"_qs}},
        // Latin words break at spaces only.
        {u"check FILE.hy3 again", 12, {u"check"_qs, u"FILE.hy3"_qs, u"again"_qs}},
        {u"読む FILE.hy3 を", 12, {u"読む"_qs, u"FILE.hy3 を"_qs}},
        // An option line continues under its text, an item under its text.
        {u"  --trip ID  取り込む便の番号", 20, {u"  --trip ID  取り込"_qs, u"             む便の"_qs, u"             番号"_qs}},
        {u"  ・地名のバイトが正しくない", 16, {u"  ・地名のバイト"_qs, u"    が正しくない"_qs}},
        // A word longer than the line stays whole.
        {u"averyveryverylongword end", 10, {u"averyveryverylongword"_qs, u"end"_qs}},
    };
    for (const Case &c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const QStringList lines = fitToColumns(line, c.columns).split(u'\n');
        EXPECT_EQ(lines, c.expected) << line.toStdString();
    }
}

TEST(TerminalText, EveryBrokenLineFitsAndNoTextIsLost)
{
    const QString line = QStringLiteral(
        "テキストは {\"cp932\": \"16 進数\"}、ブロック 11 の後ろのバイトは \"TrailingBytes\" として残すので、"
        "from-json で元のファイルに戻ります。");
    const QStringList lines = fitToColumns(line, 40).split(u'\n');
    ASSERT_GT(lines.size(), 1);
    QString joined;
    for (const QString &part : lines) {
        EXPECT_LE(displayWidth(part), 40) << part.toStdString();
        joined += part;
    }
    QString expected = line;
    EXPECT_EQ(joined.remove(u' '), expected.remove(u' '));
}

} // namespace
