#include "helperlib/cp932.h"

#include <gtest/gtest.h>

using helperlib::cp932CanEncode;
using helperlib::fromCp932;
using helperlib::toCp932;

namespace {

struct Cp932Case {
    const char16_t *text;
    const char *bytes;
};

// Characters whose CP932 codes differ from plain Shift_JIS or JIS X 0208
// tables are the ones that old files depend on.
const Cp932Case kRoundTrip[] = {
    {u"ABC 12", "ABC 12"},
    {u"次は", "\x8E\x9F\x82\xCD"},
    {u"\uFF5E", "\x81\x60"},  // FULLWIDTH TILDE, not WAVE DASH
    {u"\uFF0D", "\x81\x7C"},  // FULLWIDTH HYPHEN-MINUS, not MINUS SIGN
    {u"\u2460", "\x87\x40"},  // circled one (NEC row 13)
    {u"ｱｲ", "\xB1\xB2"},      // half-width katakana are single bytes
    {u"駅", "\x89\x77"},
    {u"", ""},
};

TEST(Cp932, RoundTripsTheWindowsTable)
{
    for (const auto &c : kRoundTrip) {
        const QString text = QString::fromUtf16(c.text);
        const QByteArray bytes(c.bytes);
        EXPECT_EQ(toCp932(text), bytes) << text.toStdString();
        EXPECT_EQ(fromCp932(bytes), text) << text.toStdString();
    }
}

TEST(Cp932, UnencodableCharacterBecomesQuestionMark)
{
    EXPECT_EQ(toCp932(QString::fromUtf16(u"A\u00E9B")), QByteArray("A?B"));
    EXPECT_EQ(toCp932(QString::fromUtf16(u"\U0001F68C")), QByteArray("?"));  // bus emoji, one surrogate pair
    EXPECT_EQ(toCp932(QString::fromUtf16(u"髙")), QByteArray("\xFB\xFC"));   // IBM extension is held
}

TEST(Cp932, CanEncodeNamesTheFirstBadCharacter)
{
    qsizetype bad = -1;
    EXPECT_TRUE(cp932CanEncode(QString::fromUtf16(u"次は駅前"), &bad));
    EXPECT_FALSE(cp932CanEncode(QString::fromUtf16(u"駅\u00E9前"), &bad));
    EXPECT_EQ(bad, 1);
    EXPECT_FALSE(cp932CanEncode(QString::fromUtf16(u"ab\U0001F68C"), &bad));
    EXPECT_EQ(bad, 2);
}

TEST(Cp932, InvalidBytesDecodeToReplacement)
{
    const QString lone = fromCp932(QByteArray("A\x88"));
    EXPECT_EQ(lone, QString::fromUtf16(u"A\uFFFD"));
    // A lead byte followed by a byte that cannot trail it.
    EXPECT_EQ(fromCp932(QByteArray("\x88\x0A" "B")), QString::fromUtf16(u"\uFFFD\nB"));
}

// Linux input methods and JIS-based converters give these code points for
// characters that CP932 holds under its own ones; Windows writes the CP932
// codes for them, and reading the bytes back gives the Windows characters.
TEST(Cp932, JisFormsEncodeAsTheWindowsCodes)
{
    const struct {
        char16_t jis;
        const char *bytes;
        char16_t windows;
    } cases[] = {
        {u'\u301C', "\x81\x60", u'\uFF5E'}, // WAVE DASH
        {u'\u2016', "\x81\x61", u'\u2225'}, // DOUBLE VERTICAL LINE
        {u'\u2212', "\x81\x7C", u'\uFF0D'}, // MINUS SIGN
        {u'\u00A2', "\x81\x91", u'\uFFE0'}, // CENT SIGN
        {u'\u00A3', "\x81\x92", u'\uFFE1'}, // POUND SIGN
        {u'\u00AC', "\x81\xCA", u'\uFFE2'}, // NOT SIGN
        {u'\u2014', "\x81\x5C", u'\u2015'}, // EM DASH
    };
    for (const auto &c : cases) {
        const QString text = QStringLiteral("A") + QChar(c.jis) + QStringLiteral("B");
        const QByteArray bytes = QByteArray("A") + c.bytes + "B";
        EXPECT_EQ(toCp932(text), bytes) << int(c.jis);
        qsizetype bad = -1;
        EXPECT_TRUE(cp932CanEncode(text, &bad)) << int(c.jis) << " first bad " << bad;
        EXPECT_EQ(fromCp932(bytes), QStringLiteral("A") + QChar(c.windows) + QStringLiteral("B"))
            << int(c.jis);
    }
    EXPECT_EQ(toCp932(QString::fromUtf16(u"9:00\u301C17:00")), QByteArray("9:00\x81\x60" "17:00"));
}

} // namespace
