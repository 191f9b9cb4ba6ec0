#pragma once
// A table per record that lists its fields in stored order, with each
// field's name, kind, the values its editing control accepts and a pointer to
// the member. The settings file and the options dialog walk these tables
// instead of repeating the list of fields.

#include "settings_records.h"

#include <QString>
#include <QVariant>

#include <span>
#include <type_traits>
#include <variant>

namespace settings {

// The member types a record holds. A pointer to a type the record lacks
// could only be null, so each record's variant lists only its own types.
template <class R>
struct MemberTypes;
template <> struct MemberTypes<FolderInfo> {
    using type = std::variant<QString FolderInfo::*>;
};
template <> struct MemberTypes<PanelInfo> {
    using type = std::variant<qint16 PanelInfo::*, quint32 PanelInfo::*, QString PanelInfo::*>;
};
template <> struct MemberTypes<DegitInfo> {
    using type = std::variant<qint16 DegitInfo::*, quint32 DegitInfo::*>;
};
template <> struct MemberTypes<ChimeiInfo> {
    using type = std::variant<qint16 ChimeiInfo::*, quint32 ChimeiInfo::*>;
};
template <> struct MemberTypes<SoundInfo> {
    using type = std::variant<qint16 SoundInfo::*, QString SoundInfo::*>;
};
template <> struct MemberTypes<SeiriPrevInfo> {
    using type = std::variant<qint16 SeiriPrevInfo::*, QString SeiriPrevInfo::*>;
};
template <> struct MemberTypes<CtrlDataInfo> {
    using type = std::variant<qint16 CtrlDataInfo::*, qint32 CtrlDataInfo::*>;
};
template <> struct MemberTypes<FormInfo> {
    using type = std::variant<qint32 FormInfo::*>;
};
template <> struct MemberTypes<DegitPanelInfo> {
    using type = std::variant<qint16 DegitPanelInfo::*>;
};

// Visit with a generic lambda; rec.*member has one of qint16, qint32,
// quint32 (colours) or QString.
template <class R>
using MemberPointer = typename MemberTypes<R>::type;

template <class R>
struct Field {
    const char *name;
    FieldKind kind;
    MemberPointer<R> member;
    // The values accepted for an integer field (inclusive); unused for texts.
    qint64 minimum;
    qint64 maximum;
};

template <class R>
struct RecordTable {
    const char *name;
    std::span<const Field<R>> fields;
};

// Defined for FolderInfo, PanelInfo, DegitInfo, ChimeiInfo, SoundInfo,
// SeiriPrevInfo, CtrlDataInfo, FormInfo and DegitPanelInfo.
template <class R>
const RecordTable<R> &record();

template <> const RecordTable<FolderInfo> &record<FolderInfo>();
template <> const RecordTable<PanelInfo> &record<PanelInfo>();
template <> const RecordTable<DegitInfo> &record<DegitInfo>();
template <> const RecordTable<ChimeiInfo> &record<ChimeiInfo>();
template <> const RecordTable<SoundInfo> &record<SoundInfo>();
template <> const RecordTable<SeiriPrevInfo> &record<SeiriPrevInfo>();
template <> const RecordTable<CtrlDataInfo> &record<CtrlDataInfo>();
template <> const RecordTable<FormInfo> &record<FormInfo>();
template <> const RecordTable<DegitPanelInfo> &record<DegitPanelInfo>();

// Calls f(record) for the eight named records of s in stored order (the
// custom colours and the panel entries follow them and have no field names).
template <class S, class F>
void forEachRecord(S &s, F &&f)
{
    f(s.folderInfo);
    f(s.panelInfo);
    f(s.degitInfo);
    f(s.chimeiInfo);
    f(s.soundInfo);
    f(s.seiriPrevInfo);
    f(s.ctrlDataInfo);
    f(s.formInfo);
}

// Empty when value is one that the field accepts, otherwise a message naming
// the field and its accepted range.
template <class R>
QString rangeError(const Field<R> &field, qint64 value)
{
    if (field.kind == FieldKind::Text || (value >= field.minimum && value <= field.maximum))
        return {};
    return QStringLiteral("%1: %2 is outside %3 to %4")
        .arg(QLatin1String(field.name))
        .arg(value)
        .arg(field.minimum)
        .arg(field.maximum);
}

// The integer value of a field; 0 for a text field.
template <class R>
qint64 integerValue(const R &rec, const Field<R> &field)
{
    return std::visit(
        [&rec](auto member) -> qint64 {
            if constexpr (std::is_same_v<decltype(member), QString R::*>)
                return 0;
            else
                return rec.*member;
        },
        field.member);
}

// The first field of rec whose value its control would reject, as a
// message; empty when every field is acceptable.
template <class R>
QString firstRangeError(const R &rec)
{
    for (const Field<R> &field : record<R>().fields) {
        QString error = rangeError(field, integerValue(rec, field));
        if (!error.isEmpty())
            return error;
    }
    return {};
}

// The value of a field as SettingsModel::value gives it: a number for an
// integer field (colours unsigned), a text for a text.
template <class R>
QVariant fieldValue(const R &rec, const Field<R> &field)
{
    return std::visit(
        [&rec](auto member) -> QVariant {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, quint32>)
                return QVariant(uint(rec.*member));
            else if constexpr (std::is_same_v<T, QString>)
                return QVariant(rec.*member);
            else
                return QVariant(int(rec.*member));
        },
        field.member);
}

template <class R>
bool sameValue(const R &a, const R &b, const Field<R> &field)
{
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
}

} // namespace settings
