// The values in force when no settings file exists.
#include "settings/settings_fields.h"

#include <gmock/gmock.h>

#include <QMap>
#include <QVariant>

namespace settings {
namespace {

// Every field of the named records by name, read through the field tables.
QMap<QString, QVariant> valuesByName(const Settings &s)
{
    // QMap sorts by key, so the key lists compared later do not depend on the order of the tables.
    // Inserting a name twice would silently keep the last value.
    QMap<QString, QVariant> values;
    forEachRecord(s, [&values](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        for (const Field<R> &field : record<R>().fields) {
            // The member pointer is a variant over several member types, and std::visit needs one
            // return type for them, hence the explicit QVariant. Numbers are widened to qlonglong,
            // so a value is either a QString or one integer type.
            QVariant value = std::visit(
                [&rec](auto member) -> QVariant {
                    // The test must be if constexpr: with a plain if, the integer conversion would
                    // also have to compile for QString members.
                    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(rec.*member)>, QString>)
                        return rec.*member;
                    else
                        return qlonglong(rec.*member);
                },
                field.member);
            values.insert(QLatin1String(field.name), value);
        }
    });
    return values;
}

TEST(FirstRunSettings, EverySettingHasItsDocumentedValue)
{
    // A named QString gives its QVariant the string type even though it is empty, and the loop
    // below picks the text comparison by that type.
    const QString empty;
    const QMap<QString, QVariant> expected{
        {"FareDataFolder", empty},    {"TapeDataFolder", empty},

        {"UseSeiriNum", 1},           {"SeiriNumColorOff", 0xFFFFFF}, {"SeiriNumColorOn1", 0xC0FFC0},
        {"SeiriNumColorOn2", 0xC0FFC0}, {"SeiriNumStyle", 0},         {"SeiriNumZeroPad", 0},
        {"PanelAuto", -1},            {"PanelPerMode", 0},            {"PanelOffBuiltIn", -1},
        {"PanelOffUser", 0},          {"PanelOn1BuiltIn", -1},        {"PanelOn1User", 0},
        {"PanelOn2BuiltIn", -1},      {"PanelOn2User", 0},            {"PanelOffFile", empty},
        {"PanelOn1File", empty},      {"PanelOn2File", empty},

        {"DegitBackColor", 0x808080}, {"DegitUnlitColor", 0x969696},  {"DegitLitColor", 0x72D2F8},
        {"ShowStopOrder", 0},         {"StopOrderPanel", 0},          {"StopOrderFromZero", 0},
        {"ShowSeiriNo", 0},           {"SeiriNoPanel", 0},            {"ShowRouteNo", 0},
        {"RouteNoPanel", 0},          {"ShowDataColumn", 0},          {"DataColumnNo", 0},
        {"DataColumnPanel", 0},

        {"ChimeiBackColor", 0x808080}, {"ChimeiForeColor", 0x00FFFF}, {"ChimeiFontMode", -1},
        {"ChimeiFontBold", 0},        {"TsugiwaMode", -1},            {"TsugiwaColor", 0x00FFFF},
        {"TsugiwaFontMode", -1},      {"TsugiwaBold", 0},

        {"RouteSetSound", empty},     {"ResetSound", empty},          {"StepSoundAlways", -1},
        {"StepSoundByColumn", 0},     {"StepSoundSync", 0},           {"StepSoundAsync", -1},
        {"StepSound", empty},         {"StepSoundColumn", 0},         {"StepSound1", empty},
        {"StepSound2", empty},        {"StepSound3", empty},          {"TapeSoundAlways", -1},
        {"TapeSoundByFlag", 0},       {"TapeSoundSync", -1},          {"TapeSoundAsync", 0},
        {"TapeSound", empty},         {"TapeSound1", empty},          {"TapeSound2", empty},
        {"TapeSound3", empty},

        {"UseSeiriPrev", 0},          {"SeiriPlgPath", empty},        {"DateEachPrint", -1},
        {"DateAtRouteSet", 0},        {"DateFixed", 0},               {"FixedDate", QStringLiteral("2024/03/07")},

        {"KeypadIndex", 0},           {"ScrollSpeed", 1},             {"ScrollWait", 0},
        {"LateNightFare", 0},         {"PreviewOpen", 0},             {"CtlLeft", 14235},
        {"CtlTop", 9630},

        {"BoardLeft", 0},             {"BoardTop", 0},
    };
    // The date becomes FixedDate, with month 3 and day 7 padded to "2024/03/07". The point
    // supplies CtlLeft from its x and CtlTop from its y.
    const QMap<QString, QVariant> actual = valuesByName(firstRunSettings(QDate(2024, 3, 7), QPoint(14235, 9630)));
    // The names are compared first because value() on a missing key returns an invalid QVariant,
    // which converts to 0 or to an empty text. A missing setting whose expected value is 0 or
    // empty would otherwise pass the loop. This check also reports a field that was added without
    // an expected value.
    EXPECT_EQ(QStringList(actual.keys()), QStringList(expected.keys())) << "every setting has a first-run value";
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QVariant value = actual.value(it.key());
        // The expected value's type decides the comparison. Integers are compared as long long
        // because the table holds int while valuesByName stores qlonglong.
        if (it.value().typeId() == QMetaType::QString)
            EXPECT_EQ(value.toString(), it.value().toString()) << qPrintable(it.key());
        else
            EXPECT_EQ(value.toLongLong(), it.value().toLongLong()) << qPrintable(it.key());
    }
}

// Nothing selects an entry of these three lists until a file is loaded.
TEST(FirstRunSettings, TheThreeStopNameListsHaveNoEntryChosen)
{
    // The position argument is left out here, as the stop-name lists do not involve it. An index
    // of -1 means no entry, since 0 is already the first one.
    const ChimeiInfo chimei = firstRunSettings(QDate(2024, 1, 1)).chimeiInfo;
    EXPECT_EQ(chimei.ChimeiFontMode, -1);
    EXPECT_EQ(chimei.TsugiwaMode, -1);
    EXPECT_EQ(chimei.TsugiwaFontMode, -1);
}

TEST(FirstRunSettings, SeventyPanelsAndSeventeenCustomColoursAllZero)
{
    // The panels and custom colours are not among the records forEachRecord visits, so the
    // name-by-name test above does not reach them.
    const Settings s = firstRunSettings(QDate(2024, 1, 1));
    // The size is asserted before the loop, which would pass without checking anything on an empty
    // list.
    ASSERT_EQ(s.degitPanels.size(), 70u);
    for (const DegitPanelInfo &panel : s.degitPanels)
        EXPECT_EQ(panel, (DegitPanelInfo{0, 0, 0}));
    ASSERT_EQ(s.custColors.size(), 17u);
    for (ColorRef colour : s.custColors)
        EXPECT_EQ(colour, 0u);
}

TEST(FirstRunSettings, FixedDateIsWrittenWithSlashesAndTwoDigitMonthAndDay)
{
    // Month 1 and day 5 need a leading zero, while 12 and 31 in the next case must come through
    // without one.
    EXPECT_EQ(fixedDateText(QDate(2009, 1, 5)), QStringLiteral("2009/01/05"));
    EXPECT_EQ(fixedDateText(QDate(1999, 12, 31)), QStringLiteral("1999/12/31"));
}

} // namespace
} // namespace settings
