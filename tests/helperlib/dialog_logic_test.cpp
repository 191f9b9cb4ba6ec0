// The logic behind the dialogs, tested without a window: filter conversion,
// the Sunday-based weekday and the COLORREF byte order.
#include "helperlib/colorref.h"
#include "helperlib/date_dialog.h"
#include "helperlib/file_dialogs.h"

#include <gtest/gtest.h>

using namespace helperlib;

namespace {

QString withNuls(const char16_t *text)
{
    // '|' stands for NUL so the cases stay readable.
    return QString::fromUtf16(text).replace(u'|', QChar(u'\0'));
}

TEST(NameFiltersFromPairs, ConvertsWindowsFilterPairs)
{
    struct Case {
        const char16_t *filter;
        QStringList expected;
    } cases[] = {
        {u"Waveサウンド(*.wav)|*.wav|MIDIサウンド(*.mid)|*.mid||",
         {QString::fromUtf16(u"Waveサウンド (*.wav)"), QString::fromUtf16(u"MIDIサウンド (*.mid)")}},
        {u"整理券プラグイン(*.4SP)|*.4SP||", {QString::fromUtf16(u"整理券プラグイン (*.4SP)")}},
        {u"Sounds|*.wav;*.mid||", {QStringLiteral("Sounds (*.wav *.mid)")}},
        {u"Sounds (*.wav;*.mid)|*.wav;*.mid||", {QStringLiteral("Sounds (*.wav *.mid)")}},
        // A label whose parentheses say something else keeps them.
        {u"Pictures (old)|*.bmp||", {QStringLiteral("Pictures (old) (*.bmp)")}},
        {u"JPEG(*.jpeg)|*.jpg||", {QStringLiteral("JPEG(*.jpeg) (*.jpg)")}},
        // The list ends at the empty label; what follows is not read.
        {u"A|*.a||B|*.b||", {QStringLiteral("A (*.a)")}},
        // No final NUL, or none at all after the pattern.
        {u"A|*.a|", {QStringLiteral("A (*.a)")}},
        {u"A|*.a", {QStringLiteral("A (*.a)")}},
        // A label without a pattern ends the list; a blank pattern is dropped.
        {u"A|*.a|B", {QStringLiteral("A (*.a)")}},
        {u"A||B|*.b||", {}},
        {u"A| |B|*.b||", {QStringLiteral("B (*.b)")}},
        {u"", {}},
        {u"||", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nameFiltersFromPairs(withNuls(c.filter)), c.expected)
            << QString::fromUtf16(c.filter).toStdString();
}

TEST(PickedDate, WeekdayCountsFromSunday)
{
    struct Case {
        QDate date;
        int weekday;
    } cases[] = {
        {QDate(2008, 1, 5), 6},   // Saturday
        {QDate(2008, 1, 6), 0},   // Sunday
        {QDate(2008, 1, 7), 1},   // Monday
        {QDate(2024, 2, 29), 4},  // Thursday
        {QDate(2000, 1, 1), 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sundayBasedWeekday(c.date), c.weekday) << c.date.toString().toStdString();
}

TEST(PickedDate, SetFillsTheDateAndKeepsTheTime)
{
    PickedDate picked;
    picked.hour = 9;
    picked.millisecond = 500;
    setPickedDate(picked, QDate(2008, 1, 5));
    EXPECT_EQ(picked.year, 2008);
    EXPECT_EQ(picked.month, 1);
    EXPECT_EQ(picked.weekday, 6);
    EXPECT_EQ(picked.day, 5);
    EXPECT_EQ(picked.hour, 9);
    EXPECT_EQ(picked.millisecond, 500);
    EXPECT_EQ(pickedQDate(picked), QDate(2008, 1, 5));
}

TEST(PickedDate, AllZeroHoldsNoDate)
{
    EXPECT_FALSE(pickedQDate(PickedDate{}).isValid());
    PickedDate impossible;
    impossible.year = 2008;
    impossible.month = 2;
    impossible.day = 30;
    EXPECT_FALSE(pickedQDate(impossible).isValid());
}

TEST(ColorRef, StoresRedInTheLowByte)
{
    struct Case {
        quint32 colorRef;
        QColor color;
    } cases[] = {
        {0x000000FF, QColor(255, 0, 0)},
        {0x0000FF00, QColor(0, 255, 0)},
        {0x00FF0000, QColor(0, 0, 255)},
        {0x00123456, QColor(0x56, 0x34, 0x12)},
        {0x00FFFFFF, QColor(255, 255, 255)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fromColorRef(c.colorRef), c.color) << std::hex << c.colorRef;
        EXPECT_EQ(toColorRef(c.color), c.colorRef) << std::hex << c.colorRef;
    }
}

TEST(ColorRef, IgnoresTheHighByteAndOtherColourModels)
{
    EXPECT_EQ(fromColorRef(0x02123456), QColor(0x56, 0x34, 0x12));
    EXPECT_EQ(toColorRef(QColor::fromHsv(0, 255, 255)), 0x000000FFu);
    EXPECT_EQ(toColorRef(QColor(0x56, 0x34, 0x12, 10)), 0x00123456u);
}

} // namespace
