// The field tables are the contract of the settings file and the options
// dialog: every record's fields, in stored order, with their kinds.
#include "settings/settings_fields.h"

#include <gmock/gmock.h>

#include <QSet>

#include <string>
#include <utility>
#include <vector>

namespace settings {
namespace {

using K = FieldKind;
using NamedKinds = std::vector<std::pair<std::string, FieldKind>>;

// Lists a record's fields as name and kind in table order. Names are copied to std::string so that
// they compare by text and not by pointer, and the vector comparison fails on a missing, extra or
// moved field.
template <class R>
NamedKinds tableOf()
{
    NamedKinds result;
    for (const Field<R> &field : record<R>().fields)
        result.emplace_back(field.name, field.kind);
    return result;
}

TEST(SettingsFields, EveryRecordListsItsFieldsInStoredOrder)
{
    EXPECT_EQ(tableOf<FolderInfo>(), (NamedKinds{{"FareDataFolder", K::Text}, {"TapeDataFolder", K::Text}}));
    // Order matters as much as content: fields are stored one after another, so moving one would
    // shift the file offsets of those between its old and new places.
    EXPECT_EQ(tableOf<PanelInfo>(),
              (NamedKinds{{"UseSeiriNum", K::Check},      {"SeiriNumColorOff", K::Colour},
                          {"SeiriNumColorOn1", K::Colour}, {"SeiriNumColorOn2", K::Colour},
                          {"SeiriNumStyle", K::ListIndex}, {"SeiriNumZeroPad", K::Check},
                          {"PanelAuto", K::Choice},        {"PanelPerMode", K::Choice},
                          {"PanelOffBuiltIn", K::Choice},  {"PanelOffUser", K::Choice},
                          {"PanelOn1BuiltIn", K::Choice},  {"PanelOn1User", K::Choice},
                          {"PanelOn2BuiltIn", K::Choice},  {"PanelOn2User", K::Choice},
                          {"PanelOffFile", K::Text},       {"PanelOn1File", K::Text},
                          {"PanelOn2File", K::Text}}));
    EXPECT_EQ(tableOf<DegitInfo>(),
              (NamedKinds{{"DegitBackColor", K::Colour},     {"DegitUnlitColor", K::Colour},
                          {"DegitLitColor", K::Colour},      {"ShowStopOrder", K::Check},
                          {"StopOrderPanel", K::ListIndex},  {"StopOrderFromZero", K::Check},
                          {"ShowSeiriNo", K::Check},         {"SeiriNoPanel", K::ListIndex},
                          {"ShowRouteNo", K::Check},         {"RouteNoPanel", K::ListIndex},
                          {"ShowDataColumn", K::Check},      {"DataColumnNo", K::ListIndex},
                          {"DataColumnPanel", K::ListIndex}}));
    EXPECT_EQ(tableOf<ChimeiInfo>(),
              (NamedKinds{{"ChimeiBackColor", K::Colour},    {"ChimeiForeColor", K::Colour},
                          {"ChimeiFontMode", K::ListIndex},  {"ChimeiFontBold", K::Check},
                          {"TsugiwaMode", K::ListIndex},     {"TsugiwaColor", K::Colour},
                          {"TsugiwaFontMode", K::ListIndex}, {"TsugiwaBold", K::Check}}));
    EXPECT_EQ(tableOf<SoundInfo>(),
              (NamedKinds{{"RouteSetSound", K::Text},        {"ResetSound", K::Text},
                          {"StepSoundAlways", K::Choice},    {"StepSoundByColumn", K::Choice},
                          {"StepSoundSync", K::Choice},      {"StepSoundAsync", K::Choice},
                          {"StepSound", K::Text},            {"StepSoundColumn", K::ListIndex},
                          {"StepSound1", K::Text},           {"StepSound2", K::Text},
                          {"StepSound3", K::Text},           {"TapeSoundAlways", K::Choice},
                          {"TapeSoundByFlag", K::Choice},    {"TapeSoundSync", K::Choice},
                          {"TapeSoundAsync", K::Choice},     {"TapeSound", K::Text},
                          {"TapeSound1", K::Text},           {"TapeSound2", K::Text},
                          {"TapeSound3", K::Text}}));
    EXPECT_EQ(tableOf<SeiriPrevInfo>(),
              (NamedKinds{{"UseSeiriPrev", K::Check},   {"SeiriPlgPath", K::Text},
                          {"DateEachPrint", K::Choice}, {"DateAtRouteSet", K::Choice},
                          {"DateFixed", K::Choice},     {"FixedDate", K::Text}}));
    EXPECT_EQ(tableOf<CtrlDataInfo>(),
              (NamedKinds{{"KeypadIndex", K::Int16},  {"ScrollSpeed", K::Int32},
                          {"ScrollWait", K::Int32},   {"LateNightFare", K::Check},
                          {"PreviewOpen", K::Check},  {"CtlLeft", K::Position},
                          {"CtlTop", K::Position}}));
    EXPECT_EQ(tableOf<FormInfo>(), (NamedKinds{{"BoardLeft", K::Position}, {"BoardTop", K::Position}}));
    // This record is not visited by forEachRecord, but the file repeats it for each of the 70
    // panels, so its order is fixed here as well.
    EXPECT_EQ(tableOf<DegitPanelInfo>(),
              (NamedKinds{{"Shift", K::Int16}, {"ZeroMode", K::Int16}, {"FillZero", K::Int16}}));
}

TEST(SettingsFields, RecordsAreWalkedInStoredOrderWithUniqueFieldNames)
{
    Settings s;
    std::vector<std::string> records;
    QSet<QString> names;
    int fieldCount = 0;
    // The generic lambda is instantiated for each record type, and R recovers that type from the
    // const reference so that the matching field table can be looked up.
    forEachRecord(s, [&](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        records.emplace_back(record<R>().name);
        for (const Field<R> &field : record<R>().fields) {
            names.insert(QLatin1String(field.name));
            ++fieldCount;
        }
    });
    EXPECT_EQ(records, (std::vector<std::string>{"FolderInfo", "PanelInfo", "DegitInfo", "ChimeiInfo",
                                                 "SoundInfo", "SeiriPrevInfo", "CtrlDataInfo", "FormInfo"}));
    // The sum over the eight records: 2 + 17 + 13 + 8 + 19 + 6 + 7 + 2 = 74.
    EXPECT_EQ(fieldCount, 74);
    // The set drops repeated names while the counter does not, so a name used twice, even in two
    // different records, makes the sizes differ.
    EXPECT_EQ(names.size(), fieldCount) << "a setting is found by its name alone";
}

// Compares every pair of fields once, 136 comparisons for the 17 fields of PanelInfo. Starting j
// at i + 1 keeps a field from being compared with itself, and a table with fewer than two fields
// counts as distinct.
template <class R>
bool membersDistinct()
{
    const auto fields = record<R>().fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        for (std::size_t j = i + 1; j < fields.size(); ++j)
            if (fields[i].member == fields[j].member)
                return false;
    return true;
}

// Two entries sharing a member would make the later loaded value overwrite the earlier one, while
// the member that should have been named is never filled.
TEST(SettingsFields, NoTwoFieldsShareAMember)
{
    EXPECT_TRUE(membersDistinct<FolderInfo>());
    EXPECT_TRUE(membersDistinct<PanelInfo>());
    EXPECT_TRUE(membersDistinct<DegitInfo>());
    EXPECT_TRUE(membersDistinct<ChimeiInfo>());
    EXPECT_TRUE(membersDistinct<SoundInfo>());
    EXPECT_TRUE(membersDistinct<SeiriPrevInfo>());
    EXPECT_TRUE(membersDistinct<CtrlDataInfo>());
    EXPECT_TRUE(membersDistinct<FormInfo>());
    EXPECT_TRUE(membersDistinct<DegitPanelInfo>());
}

// Each member pointer must point at the member of the same name; a swapped
// pair would load one setting into another.
TEST(SettingsFields, MembersMatchTheirNames)
{
    // Each member gets a different value, so a mix-up shows which one was read: with the entries
    // of DataColumnNo and DataColumnPanel swapped, the first would give 33 instead of 22.
    DegitInfo d;
    d.StopOrderPanel = 11;
    d.DataColumnNo = 22;
    d.DataColumnPanel = 33;
    CtrlDataInfo c;
    c.ScrollSpeed = 44;
    c.ScrollWait = 55;
    c.CtlTop = 66;
    // Reads a value the way table users do, by looking up the name and following the entry's
    // member pointer through integerValue. This is what ties the name to the member; reading
    // d.DataColumnNo directly would bypass the table.
    const auto valueOf = [](const auto &rec, const char *name) -> qint64 {
        using R = std::remove_cvref_t<decltype(rec)>;
        for (const Field<R> &field : record<R>().fields)
            if (std::string(field.name) == name)
                return integerValue(rec, field);
        // An unknown name is recorded as a failure without stopping, so the remaining fields are
        // still checked. The returned 0 matches none of the expected values.
        ADD_FAILURE() << name;
        return 0;
    };
    EXPECT_EQ(valueOf(d, "StopOrderPanel"), 11);
    EXPECT_EQ(valueOf(d, "DataColumnNo"), 22);
    EXPECT_EQ(valueOf(d, "DataColumnPanel"), 33);
    EXPECT_EQ(valueOf(c, "ScrollSpeed"), 44);
    EXPECT_EQ(valueOf(c, "ScrollWait"), 55);
    EXPECT_EQ(valueOf(c, "CtlTop"), 66);
}

// Both limits are inclusive. They are 64-bit because the upper limit of a colour, 0xFFFFFFFF, does
// not fit a signed 32-bit integer.
struct RangeCase {
    const char *name;
    qint64 minimum;
    qint64 maximum;
};

// Returns the address of the table's own entry, or nullptr when no field has that name. The
// pointer stays usable after the return because it relies on the field tables outliving this call,
// so they must not become temporaries.
template <class R>
const Field<R> *fieldNamed(const char *name)
{
    for (const Field<R> &field : record<R>().fields)
        if (std::string(field.name) == name)
            return &field;
    return nullptr;
}

// The ranges of the lists and bars the fields are edited with; list index
// 69 is fare panel 70 and 149 is column 150.
TEST(SettingsFields, IntegerFieldsAcceptWhatTheirControlsAccept)
{
    // List indexes start at -1 so that "no entry chosen" is a valid stored value, whereas a check
    // box takes 0 or 1 and a colour starts at 0.
    const RangeCase degit[] = {{"ShowStopOrder", 0, 1},     {"StopOrderPanel", -1, 69}, {"SeiriNoPanel", -1, 69},
                               {"RouteNoPanel", -1, 69},    {"DataColumnNo", -1, 149},  {"DataColumnPanel", -1, 69},
                               {"DegitLitColor", 0, 0xFFFFFFFFLL}};
    for (const RangeCase &c : degit) {
        const Field<DegitInfo> *field = fieldNamed<DegitInfo>(c.name);
        // ASSERT ends the test here when a name is not found, before the null pointer is
        // dereferenced below.
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(field->minimum, c.minimum) << c.name;
        EXPECT_EQ(field->maximum, c.maximum) << c.name;
    }
    // The maximum is the last zero-based index, so the three lists have 5, 3 and 4 entries. Adding
    // an entry to one of them means raising its limit here and in the field table.
    const RangeCase chimei[] = {{"ChimeiFontMode", -1, 4}, {"TsugiwaMode", -1, 2}, {"TsugiwaFontMode", -1, 3}};
    for (const RangeCase &c : chimei) {
        const Field<ChimeiInfo> *field = fieldNamed<ChimeiInfo>(c.name);
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(field->minimum, c.minimum) << c.name;
        EXPECT_EQ(field->maximum, c.maximum) << c.name;
    }
    // None of these accept -1: KeypadIndex must be one of two values, and ScrollSpeed starts at 1,
    // so a stored 0 is out of range for it although ScrollWait allows it.
    const RangeCase ctrl[] = {{"KeypadIndex", 0, 1}, {"ScrollSpeed", 1, 2000}, {"ScrollWait", 0, 3000}};
    for (const RangeCase &c : ctrl) {
        const Field<CtrlDataInfo> *field = fieldNamed<CtrlDataInfo>(c.name);
        ASSERT_TRUE(field) << c.name;
        EXPECT_EQ(field->minimum, c.minimum) << c.name;
        EXPECT_EQ(field->maximum, c.maximum) << c.name;
    }
    EXPECT_EQ(fieldNamed<PanelInfo>("SeiriNumStyle")->maximum, 11);
    EXPECT_EQ(fieldNamed<SoundInfo>("StepSoundColumn")->maximum, 149);
    // Chosen is -1, so it is the lower end of a choice field's range.
    EXPECT_EQ(fieldNamed<SoundInfo>("StepSoundByColumn")->minimum, Chosen);
}

TEST(SettingsFields, FirstRangeErrorNamesTheOffendingField)
{
    DegitInfo d;
    // A record with its default values has no error, reported as an empty text. QString compares
    // null and empty as equal, so either passes.
    EXPECT_EQ(firstRangeError(d), QString());
    // 150 is one past the last column index, 149. The message has to carry the field name, the
    // refused value and both limits.
    d.DataColumnNo = 150;
    EXPECT_EQ(firstRangeError(d), QStringLiteral("DataColumnNo: 150 is outside -1 to 149"));
    // The values go to Shift, ZeroMode and FillZero in that order. The first two are the ends of
    // the 16-bit range, so a narrower limit on either would fail here.
    DegitPanelInfo panel{-32768, 32767, -1};
    EXPECT_EQ(firstRangeError(panel), QString()) << "panels take any 16-bit value";
}

} // namespace
} // namespace settings
