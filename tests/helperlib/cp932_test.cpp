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
    ASSERT_EQ(lone.size(), 2);
    EXPECT_EQ(lone.at(0), QLatin1Char('A'));
    EXPECT_NE(lone.at(1), QLatin1Char('A'));
}

} // namespace
