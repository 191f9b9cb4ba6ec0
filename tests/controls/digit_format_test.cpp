/*
 * Checks how a loosely typed value becomes the text of a digit panel, first in separate steps and
 * then as a whole. A value is read as a number if it can be, a zero rule may replace it, and the
 * result is padded with zeros, shifted left by trailing spaces and cut to the panel's width from
 * the right. The order matters: an empty value can turn into 0 and then be padded to "00", and a
 * shift can push leading digits out. Each test walks a table and puts the input in the failure
 * message.
 */
#include "controls/digit_format.h"

#include <gtest/gtest.h>

#include <limits>

using namespace controls::digit_format;

namespace {

// An empty expected value means the input does not count as a number, which keeps it apart from a
// real 0.
struct NumericCase {
    QVariant value;
    std::optional<double> expected;
};

TEST(DigitFormat, NumericValueOfNumbersAndTextsThatReadAsNumbers)
{
    // Spaces around a number are accepted but not inside it, and a point needs a digit on at least
    // one side. An exponent needs digits of its own, and an infinite double is refused although it
    // already is a number.
    const NumericCase cases[] = {
        {QVariant(qint16(-1)), -1.0},
        {QVariant(250), 250.0},
        {QVariant(9.0), 9.0},
        {QVariant(QStringLiteral(" 12")), 12.0},
        {QVariant(QStringLiteral("-1")), -1.0},
        {QVariant(QStringLiteral("+3.5 ")), 3.5},
        {QVariant(QStringLiteral(".5")), 0.5},
        {QVariant(QStringLiteral("1e2")), 100.0},
        {QVariant(QStringLiteral("0")), 0.0},
        {QVariant(QStringLiteral("")), std::nullopt},
        {QVariant(QStringLiteral(" ")), std::nullopt},
        {QVariant(QStringLiteral("12a")), std::nullopt},
        {QVariant(QStringLiteral("-")), std::nullopt},
        {QVariant(QStringLiteral("1 2")), std::nullopt},
        {QVariant(QStringLiteral("5.")), 5.0},
        {QVariant(QStringLiteral(".")), std::nullopt},
        {QVariant(QStringLiteral("1.2.3")), std::nullopt},
        {QVariant(QStringLiteral("2E+3")), 2000.0},
        {QVariant(QStringLiteral("1e")), std::nullopt},
        {QVariant(QStringLiteral("1e-")), std::nullopt},
        {QVariant(QStringLiteral("0x10")), std::nullopt},
        {QVariant(QStringLiteral("8888")), 8888.0},
        {QVariant(), std::nullopt},
        {QVariant(std::numeric_limits<double>::infinity()), std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(numericValue(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(DigitFormat, ValueTextPrintsNumbersWithoutATrailingFraction)
{
    // Numbers lose a needless fraction and the sign of negative zero, while a text passes through
    // with its spaces. 1E+15 shows that large doubles switch to exponent form.
    const std::pair<QVariant, QString> cases[] = {
        {QVariant(9.0), QStringLiteral("9")},
        {QVariant(0.0), QStringLiteral("0")},
        {QVariant(-0.0), QStringLiteral("0")},
        {QVariant(2.5), QStringLiteral("2.5")},
        {QVariant(-12.25), QStringLiteral("-12.25")},
        {QVariant(1e15), QStringLiteral("1E+15")},
        {QVariant(qint16(-32768)), QStringLiteral("-32768")},
        {QVariant(QStringLiteral(" 12")), QStringLiteral(" 12")},
        {QVariant(), QString()},
    };
    for (const auto &[value, text] : cases)
        EXPECT_EQ(valueText(value), text) << text.toStdString();
}

TEST(DigitFormat, ZeroFilledPadsDigitsAndPutsTheSignFirst)
{
    EXPECT_EQ(zeroFilled(7, 3), QStringLiteral("007"));
    // The width counts digits only, so the sign comes on top of it: -1 at width 3 takes four
    // characters.
    EXPECT_EQ(zeroFilled(-1, 3), QStringLiteral("-001"));
    // The width is a minimum; longer numbers are not cut here.
    EXPECT_EQ(zeroFilled(1234, 3), QStringLiteral("1234"));
    EXPECT_EQ(zeroFilled(2.5, 2), QStringLiteral("03"));   // halves away from zero
    EXPECT_EQ(zeroFilled(-2.5, 1), QStringLiteral("-3"));
    EXPECT_EQ(zeroFilled(-0.4, 2), QStringLiteral("00"));  // no "-0"
    // 1e20 does not fit in a 64-bit integer, so its digits must not pass through one.
    EXPECT_EQ(zeroFilled(1e20, 1), QStringLiteral("100000000000000000000"));
}

struct ZeroRuleCase {
    QVariant value;
    int zeroMode;
    QVariant expected;
};

TEST(DigitFormat, ZeroRuleSubstitutesZeroMinusOneAndEmpty)
{
    // Blank and empty are both variants that hold an empty string, not invalid variants; the two
    // names tell result from input in the table.
    const QVariant blank = QString();
    const QVariant zero = 0;
    const QVariant empty = QString();
    const QVariant minusOne = -1;
    const QVariant minusOneText = QStringLiteral("-1");
    // Mode 0 blanks zero and empty, mode 1 turns empty into 0, mode 2 blanks zero and turns -1
    // into 0, and mode 3 turns empty and -1 into 0. Other modes change nothing. Texts are judged
    // by their number, so " 0" counts as zero, but a lone space is neither zero nor empty.
    const ZeroRuleCase cases[] = {
        {zero, 0, blank},           {empty, 0, blank},         {minusOne, 0, minusOne},
        {QStringLiteral(" 0"), 0, blank},
        {zero, 1, zero},            {empty, 1, zero},          {minusOne, 1, minusOne},
        {zero, 2, blank},           {empty, 2, empty},         {minusOne, 2, zero},
        {minusOneText, 2, zero},
        {zero, 3, zero},            {empty, 3, zero},          {minusOneText, 3, zero},
        {zero, 7, zero},            {empty, -1, empty},        {minusOne, 9, minusOne},
        {QStringLiteral("abc"), 3, QStringLiteral("abc")},
        {QStringLiteral(" "), 1, QStringLiteral(" ")},
        {12, 3, 12},
    };
    for (const auto &c : cases) {
        const QVariant got = applyZeroRule(c.value, c.zeroMode);
        // The type is compared as well because variants of different number types can be equal,
        // such as int 0 and double 0.0.
        EXPECT_EQ(got.typeId(), c.expected.typeId())
            << c.value.toString().toStdString() << " mode " << c.zeroMode;
        EXPECT_EQ(got, c.expected) << c.value.toString().toStdString() << " mode " << c.zeroMode;
    }
}

struct PanelCase {
    QVariant value;
    int keta, zeroMode, fillZero, shift;
    const char *expected;
};

TEST(DigitFormat, PanelTextAppliesFillShiftAndTail)
{
    // For 12345 with keta 4 and shift 1 the text grows to "12345 " and its last four characters,
    // "345 ", remain. Short results are not padded to keta, so 9.0 gives "9". Filling rewrites "
    // 12" as "012", but leaves a text that is no number alone.
    const PanelCase cases[] = {
        {7, 4, 0, 3, 0, "007"},
        {-1, 4, 0, 3, 0, "-001"},
        {1234, 4, 0, 3, 0, "1234"},
        {123, 2, 0, 0, 0, "23"},
        {12, 4, 0, 0, 1, "12 "},
        {12, 4, 0, 2, 2, "12  "},
        {12345, 4, 0, 0, 1, "345 "},
        {QStringLiteral(" 12"), 4, 0, 3, 0, "012"},
        {QStringLiteral(" 12"), 4, 0, 0, 0, " 12"},
        {QStringLiteral("AbC"), 4, 0, 3, 1, "AbC "},
        {0, 4, 1, 3, 0, "000"},
        {QString(), 4, 3, 2, 0, "00"},
        {9.0, 2, 0, 0, 0, "9"},
        {5.0, 2, 0, 2, 0, "05"},
        {5, 4, 0, -3, -2, "5"},        // out-of-range dialog values: no fill, no shift
        {5, 4, 0, 0, 30000, "    "},   // the shift pushes the value out of the panel
        {5, 0, 0, 0, 0, ""},
        {5, -3, 0, 0, 0, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(panelText(c.value, c.keta, c.zeroMode, c.fillZero, c.shift),
                  QString::fromLatin1(c.expected))
            << c.value.toString().toStdString() << " keta " << c.keta << " zero " << c.zeroMode
            << " fill " << c.fillZero << " shift " << c.shift;
}

} // namespace
