#include "helperlib/byte_text.h"

#include <gtest/gtest.h>

using helperlib::LenB_ASCII;
using helperlib::MidB_ASCII;

namespace {

TEST(ByteText, LenBCountsCp932Bytes)
{
    struct { const char16_t *text; int bytes; } cases[] = {
        {u"", 0}, {u"A", 1}, {u"駅", 2}, {u"次はA", 5}, {u"ｱ", 1}, {u"\uFF5E", 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LenB_ASCII(QString::fromUtf16(c.text)), c.bytes);
}

TEST(ByteText, MidBCutsByBytePosition)
{
    const QString name = QString::fromUtf16(u"駅前AB");
    struct { int first, count; const char16_t *expected; } cases[] = {
        {1, 2, u"駅"},
        {3, 2, u"前"},
        {5, 2, u"AB"},
        {5, 10, u"AB"},   // fewer at the end
        {7, 2, u""},      // none beyond it
        {1, 0, u""},
        {0, 2, u"駅"},    // positions below 1 count from the start
    };
    for (const auto &c : cases)
        EXPECT_EQ(MidB_ASCII(name, c.first, c.count), QString::fromUtf16(c.expected))
            << c.first << "," << c.count;
}

TEST(ByteText, MidBKeepsASplitDoubleByteCharacterSplit)
{
    // "A駅" is 41 89 77: the pair at byte 1 is "A" plus the lead byte of 駅,
    // the pair at byte 3 is its trail byte alone; neither half becomes 駅.
    const QString text = QString::fromUtf16(u"A駅");
    const QString first = MidB_ASCII(text, 1, 2);
    const QString second = MidB_ASCII(text, 3, 2);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(first.at(0), QLatin1Char('A'));
    EXPECT_FALSE(first.contains(QString::fromUtf16(u"駅")));
    EXPECT_FALSE(second.contains(QString::fromUtf16(u"駅")));
    EXPECT_EQ(second, QString::fromLatin1("w"));  // 0x77 on its own is ASCII "w"
}

} // namespace
