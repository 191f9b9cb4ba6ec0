// The numbering of the ticket-number labels, as a plain function.
#include "board/seiriken_failure_box.h"
#include "board/seiriken_numbering.h"

#include <gtest/gtest.h>

namespace {

using board::SeiriLabelTexts;
using board::SeirikenNumSet;

// Label k sits at index k - 1 and starts as "old1" to "old70", so a text that was not written can
// be told from one that was.
SeiriLabelTexts untouched()
{
    SeiriLabelTexts texts;
    for (int k = 1; k <= 70; ++k)
        texts[std::size_t(k - 1)] = QStringLiteral("old%1").arg(k);
    return texts;
}

struct Style {
    qint16 style;
    // Any value other than 0 asks for leading zeros: the last case passes -1 and expects the same
    // padding as 1.
    qint16 zeroPad;
    // Labels 1, 2, 10 and 70.
    const char16_t *label1;
    const char16_t *label2;
    const char16_t *label10;
    const char16_t *label70;
};

TEST(SeirikenNumSet, EveryStyleWithAndWithoutLeadingZeros)
{
    // Style 0 counts from 1 and style 1 from 0. From 2 on, label 1 carries a mark, or nothing for
    // 10 and 11; the even styles then number label k as k - 1 and the odd ones as k, so label 10
    // is 9 in style 2 and 10 in style 3. Padding touches one-digit numbers only, not the marks.
    const Style cases[] = {
        {0, 0, u"１", u"２", u"１０", u"７０"},       {0, 1, u"０１", u"０２", u"１０", u"７０"},
        {1, 0, u"０", u"１", u"９", u"６９"},         {1, 1, u"００", u"０１", u"０９", u"６９"},
        {2, 0, u"な し", u"１", u"９", u"６９"},      {2, 1, u"な し", u"０１", u"０９", u"６９"},
        {3, 0, u"な し", u"２", u"１０", u"７０"},    {3, 1, u"な し", u"０２", u"１０", u"７０"},
        {4, 0, u"無 券", u"１", u"９", u"６９"},      {4, 1, u"無 券", u"０１", u"０９", u"６９"},
        {5, 0, u"無 券", u"２", u"１０", u"７０"},    {5, 1, u"無 券", u"０２", u"１０", u"７０"},
        {6, 0, u"券なし", u"１", u"９", u"６９"},     {6, 1, u"券なし", u"０１", u"０９", u"６９"},
        {7, 0, u"券なし", u"２", u"１０", u"７０"},   {7, 1, u"券なし", u"０２", u"１０", u"７０"},
        {8, 0, u"券無し", u"１", u"９", u"６９"},     {8, 1, u"券無し", u"０１", u"０９", u"６９"},
        {9, 0, u"券無し", u"２", u"１０", u"７０"},   {9, 1, u"券無し", u"０２", u"１０", u"７０"},
        {10, 0, u"", u"１", u"９", u"６９"},          {10, 1, u"", u"０１", u"０９", u"６９"},
        {11, 0, u"", u"２", u"１０", u"７０"},        {11, -1, u"", u"０２", u"１０", u"７０"},
    };
    for (const Style &c : cases) {
        SeiriLabelTexts texts = untouched();
        SeirikenNumSet(c.style, c.zeroPad, texts);
        const std::string where = "style " + std::to_string(c.style) + " pad " + std::to_string(c.zeroPad);
        EXPECT_EQ(texts[0], QString::fromUtf16(c.label1)) << where;
        EXPECT_EQ(texts[1], QString::fromUtf16(c.label2)) << where;
        EXPECT_EQ(texts[9], QString::fromUtf16(c.label10)) << where;
        EXPECT_EQ(texts[69], QString::fromUtf16(c.label70)) << where;
        // The four samples check the numbering itself; this loop makes sure that the 66 labels
        // between them were written too.
        for (const QString &text : texts)
            EXPECT_FALSE(text.startsWith(QStringLiteral("old"))) << where << ": every label is written";
    }
}

TEST(SeirikenNumSet, TheTwoCharacterMarksHoldAnOrdinarySpace)
{
    for (qint16 style : {2, 4}) {
        SeiriLabelTexts texts = untouched();
        SeirikenNumSet(style, 0, texts);
        // An ASSERT, because the next line reads index 1 and needs the three characters to be
        // there.
        ASSERT_EQ(texts[0].size(), 3);
        // U+0020 is meant, not the full-width space U+3000, which is hard to tell apart by eye in
        // the table above.
        EXPECT_EQ(texts[0][1], QChar(u' '));
    }
}

TEST(SeirikenNumSet, AStyleOutsideTheListLeavesEveryText)
{
    // The nearest values on either side of the valid range 0 to 11, and both ends of qint16.
    for (qint16 style : {-1, 12, 32767, -32768}) {
        SeiriLabelTexts texts = untouched();
        SeirikenNumSet(style, 1, texts);
        EXPECT_EQ(texts, untouched()) << style;
    }
}

TEST(SeirikenNumSet, SwitchingBackToStyleZeroReplacesTheMark)
{
    SeiriLabelTexts texts = untouched();
    SeirikenNumSet(2, 0, texts);
    // Works on the array the first call has filled. Style 2 left the mark in label 1 and "１" in
    // label 2, so both must change for the checks to pass.
    SeirikenNumSet(0, 0, texts);
    EXPECT_EQ(texts[0], QStringLiteral("１"));
    EXPECT_EQ(texts[1], QStringLiteral("２"));
}

TEST(SeirikenFailureBox, TextNamesCodeDescriptionAndModule)
{
    // The whole text is compared, line breaks and closing blank line included. The module name is
    // not passed in, so the function has to supply it.
    EXPECT_EQ(board::seirikenFailureText(7, QStringLiteral("メモリ不足")),
              QStringLiteral("エラーです！\r\n\r\nコード：7\r\n\r\n内容：メモリ不足\r\n\r\n"
                             "モジュール：IniIO-SeirikenNumSet( )"));
}

} // namespace
