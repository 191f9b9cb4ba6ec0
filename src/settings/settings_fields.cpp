/*
 * Binds record members to their names, kinds and accepted ranges, in one table per record. The
 * makers in the unnamed namespace build the entries, and each record specialisation keeps its
 * entries in function-local statics, built on the first call and valid until the program exits.
 * The order of entries is the file format: the codec walks these tables both to read and to write,
 * so moving, adding or removing an entry shifts every value stored after it. The same entries
 * supply the limits that rangeError compares against.
 */
#include "settings_fields.h"

#include <limits>

namespace settings {
namespace {

// One maker per kind, so the kind, the member's type and the accepted values
// cannot disagree.
template <class R>
constexpr Field<R> check(const char *name, Check R::*member)
{
    // Only 0 and 1 pass. A -1, which marks a chosen option button, is out of range for a check
    // box.
    return {name, FieldKind::Check, member, CheckOff, CheckOn};
}

// Option buttons use -1 and 0, so they need a maker apart from check even though both store a
// qint16.
template <class R>
constexpr Field<R> choice(const char *name, Choice R::*member)
{
    // Chosen is the minimum because it is -1. With the two swapped the range would run from 0 to
    // -1 and reject every value.
    return {name, FieldKind::Choice, member, Chosen, NotChosen};
}

// A list of entryCount entries; -1 means none is chosen.
template <class R>
constexpr Field<R> listIndex(const char *name, ListIndex R::*member, int entryCount)
{
    // Entries count from 0, so the last one is entryCount - 1: a list of 12 accepts -1 to 11.
    return {name, FieldKind::ListIndex, member, NoEntry, entryCount - 1};
}

template <class R>
constexpr Field<R> colour(const char *name, ColorRef R::*member)
{
    // The bounds are qint64, so the unsigned maximum stays 4294967295 and does not turn into -1.
    return {name, FieldKind::Colour, member, 0, std::numeric_limits<ColorRef>::max()};
}

template <class R>
constexpr Field<R> position(const char *name, Position R::*member)
{
    // Every 32-bit coordinate passes, negative ones included.
    return {name, FieldKind::Position, member, std::numeric_limits<Position>::min(),
            std::numeric_limits<Position>::max()};
}

template <class R>
constexpr Field<R> text(const char *name, QString R::*member)
{
    // The zeros are placeholders: rangeError returns before it compares bounds when the kind is
    // Text.
    return {name, FieldKind::Text, member, 0, 0};
}

// Without explicit bounds every value of the type passes. A field with fewer valid values passes
// its own pair, as KeypadIndex does with 0 and 1.
template <class R>
constexpr Field<R> int16(const char *name, qint16 R::*member,
                         qint16 minimum = std::numeric_limits<qint16>::min(),
                         qint16 maximum = std::numeric_limits<qint16>::max())
{
    return {name, FieldKind::Int16, member, minimum, maximum};
}

// The bounds have no defaults here, so each entry has to state its limits.
template <class R>
constexpr Field<R> int32(const char *name, qint32 R::*member, qint32 minimum, qint32 maximum)
{
    return {name, FieldKind::Int32, member, minimum, maximum};
}

// These are numbers of entries, not highest indexes; listIndex subtracts the one. ColumnCount 150
// therefore accepts columns up to 149.
constexpr int SeiriNumStyleCount = 12;
constexpr int ColumnCount = 150;
constexpr int ChimeiFontModeCount = 5;
constexpr int TsugiwaModeCount = 3;
constexpr int TsugiwaFontModeCount = 4;

} // namespace

template <>
const RecordTable<FolderInfo> &record<FolderInfo>()
{
    using R = FolderInfo;
    // Both fields are texts, so firstRangeError never reports anything for this record.
    static const Field<R> fields[] = {
        text("FareDataFolder", &R::FareDataFolder),
        text("TapeDataFolder", &R::TapeDataFolder),
    };
    // The table holds only a span over fields, so the array has to be static as well; a plain
    // local array would leave the span dangling after the return.
    static const RecordTable<R> table{"FolderInfo", fields};
    return table;
}

template <>
const RecordTable<PanelInfo> &record<PanelInfo>()
{
    using R = PanelInfo;
    // Each choice is checked alone. The table does not say which buttons form a group, so a group
    // with two chosen or none still passes the range check.
    static const Field<R> fields[] = {
        check("UseSeiriNum", &R::UseSeiriNum),
        colour("SeiriNumColorOff", &R::SeiriNumColorOff),
        colour("SeiriNumColorOn1", &R::SeiriNumColorOn1),
        colour("SeiriNumColorOn2", &R::SeiriNumColorOn2),
        listIndex("SeiriNumStyle", &R::SeiriNumStyle, SeiriNumStyleCount),
        check("SeiriNumZeroPad", &R::SeiriNumZeroPad),
        choice("PanelAuto", &R::PanelAuto),
        choice("PanelPerMode", &R::PanelPerMode),
        choice("PanelOffBuiltIn", &R::PanelOffBuiltIn),
        choice("PanelOffUser", &R::PanelOffUser),
        choice("PanelOn1BuiltIn", &R::PanelOn1BuiltIn),
        choice("PanelOn1User", &R::PanelOn1User),
        choice("PanelOn2BuiltIn", &R::PanelOn2BuiltIn),
        choice("PanelOn2User", &R::PanelOn2User),
        text("PanelOffFile", &R::PanelOffFile),
        text("PanelOn1File", &R::PanelOn1File),
        text("PanelOn2File", &R::PanelOn2File),
    };
    static const RecordTable<R> table{"PanelInfo", fields};
    return table;
}

template <>
const RecordTable<DegitInfo> &record<DegitInfo>()
{
    using R = DegitInfo;
    // The panel lists are 0-based and accept -1 to PanelCount - 1, while the stored names
    // DegitPanelInfo(1) and up count from 1. The -1 passes whatever the check box beside it holds.
    static const Field<R> fields[] = {
        colour("DegitBackColor", &R::DegitBackColor),
        colour("DegitUnlitColor", &R::DegitUnlitColor),
        colour("DegitLitColor", &R::DegitLitColor),
        check("ShowStopOrder", &R::ShowStopOrder),
        listIndex("StopOrderPanel", &R::StopOrderPanel, PanelCount),
        check("StopOrderFromZero", &R::StopOrderFromZero),
        check("ShowSeiriNo", &R::ShowSeiriNo),
        listIndex("SeiriNoPanel", &R::SeiriNoPanel, PanelCount),
        check("ShowRouteNo", &R::ShowRouteNo),
        listIndex("RouteNoPanel", &R::RouteNoPanel, PanelCount),
        check("ShowDataColumn", &R::ShowDataColumn),
        listIndex("DataColumnNo", &R::DataColumnNo, ColumnCount),
        listIndex("DataColumnPanel", &R::DataColumnPanel, PanelCount),
    };
    static const RecordTable<R> table{"DegitInfo", fields};
    return table;
}

template <>
const RecordTable<ChimeiInfo> &record<ChimeiInfo>()
{
    using R = ChimeiInfo;
    // The three lists differ in length: ChimeiFontMode accepts up to 4, TsugiwaMode up to 2 and
    // TsugiwaFontMode up to 3.
    static const Field<R> fields[] = {
        colour("ChimeiBackColor", &R::ChimeiBackColor),
        colour("ChimeiForeColor", &R::ChimeiForeColor),
        listIndex("ChimeiFontMode", &R::ChimeiFontMode, ChimeiFontModeCount),
        check("ChimeiFontBold", &R::ChimeiFontBold),
        listIndex("TsugiwaMode", &R::TsugiwaMode, TsugiwaModeCount),
        colour("TsugiwaColor", &R::TsugiwaColor),
        listIndex("TsugiwaFontMode", &R::TsugiwaFontMode, TsugiwaFontModeCount),
        check("TsugiwaBold", &R::TsugiwaBold),
    };
    static const RecordTable<R> table{"ChimeiInfo", fields};
    return table;
}

template <>
const RecordTable<SoundInfo> &record<SoundInfo>()
{
    using R = SoundInfo;
    // Texts and numbers alternate, so where a number lies in the file depends on the length of the
    // texts before it. Text length is not limited here but when the image is made.
    static const Field<R> fields[] = {
        text("RouteSetSound", &R::RouteSetSound),
        text("ResetSound", &R::ResetSound),
        choice("StepSoundAlways", &R::StepSoundAlways),
        choice("StepSoundByColumn", &R::StepSoundByColumn),
        choice("StepSoundSync", &R::StepSoundSync),
        choice("StepSoundAsync", &R::StepSoundAsync),
        text("StepSound", &R::StepSound),
        listIndex("StepSoundColumn", &R::StepSoundColumn, ColumnCount),
        text("StepSound1", &R::StepSound1),
        text("StepSound2", &R::StepSound2),
        text("StepSound3", &R::StepSound3),
        choice("TapeSoundAlways", &R::TapeSoundAlways),
        choice("TapeSoundByFlag", &R::TapeSoundByFlag),
        choice("TapeSoundSync", &R::TapeSoundSync),
        choice("TapeSoundAsync", &R::TapeSoundAsync),
        text("TapeSound", &R::TapeSound),
        text("TapeSound1", &R::TapeSound1),
        text("TapeSound2", &R::TapeSound2),
        text("TapeSound3", &R::TapeSound3),
    };
    static const RecordTable<R> table{"SoundInfo", fields};
    return table;
}

template <>
const RecordTable<SeiriPrevInfo> &record<SeiriPrevInfo>()
{
    using R = SeiriPrevInfo;
    // FixedDate is a plain text, so its content is not checked as a date here.
    static const Field<R> fields[] = {
        check("UseSeiriPrev", &R::UseSeiriPrev),
        text("SeiriPlgPath", &R::SeiriPlgPath),
        choice("DateEachPrint", &R::DateEachPrint),
        choice("DateAtRouteSet", &R::DateAtRouteSet),
        choice("DateFixed", &R::DateFixed),
        text("FixedDate", &R::FixedDate),
    };
    static const RecordTable<R> table{"SeiriPrevInfo", fields};
    return table;
}

template <>
const RecordTable<CtrlDataInfo> &record<CtrlDataInfo>()
{
    using R = CtrlDataInfo;
    // KeypadIndex uses int16 instead of listIndex because -1 is not accepted for it. ScrollSpeed
    // starts at 1, so 0 is an error there, while ScrollWait accepts 0.
    static const Field<R> fields[] = {
        int16("KeypadIndex", &R::KeypadIndex, 0, 1),
        int32("ScrollSpeed", &R::ScrollSpeed, 1, 2000),
        int32("ScrollWait", &R::ScrollWait, 0, 3000),
        check("LateNightFare", &R::LateNightFare),
        check("PreviewOpen", &R::PreviewOpen),
        position("CtlLeft", &R::CtlLeft),
        position("CtlTop", &R::CtlTop),
    };
    static const RecordTable<R> table{"CtrlDataInfo", fields};
    return table;
}

template <>
const RecordTable<FormInfo> &record<FormInfo>()
{
    using R = FormInfo;
    // This is the last record that forEachRecord visits; the custom colours follow it in the file.
    static const Field<R> fields[] = {
        position("BoardLeft", &R::BoardLeft),
        position("BoardTop", &R::BoardTop),
    };
    static const RecordTable<R> table{"FormInfo", fields};
    return table;
}

// The digit panel takes any stored value and draws out-of-range ones as
// "no zero rule", "no fill", "no shift", so every 16-bit value is accepted.
template <>
const RecordTable<DegitPanelInfo> &record<DegitPanelInfo>()
{
    using R = DegitPanelInfo;
    // Three 16-bit values make 6 bytes a panel, 420 for all 70. The codec walks this table once
    // per panel, outside forEachRecord.
    static const Field<R> fields[] = {
        int16("Shift", &R::Shift),
        int16("ZeroMode", &R::ZeroMode),
        int16("FillZero", &R::FillZero),
    };
    static const RecordTable<R> table{"DegitPanelInfo", fields};
    return table;
}

} // namespace settings
