/*
 * Holds the settings in force and lets callers read or change them by whole record or by name. An
 * edit by name is parsed, made on a copy and handed to the setters that also take whole values.
 * For the main records, replace settles the option buttons and checks the ranges before the copy
 * is stored. changed goes out for each field that differs, after the new value is stored, so a
 * slot reading the model finds it there. A refused edit leaves the store as it was and gives its
 * reason in *error.
 */
#include "settings_model.h"

#include "choice_groups.h"
#include "settings_fields.h"
#include "helperlib/ascii_chars.h"

#include <QStringList>

#include <algorithm>
#include <optional>
#include <utility>

namespace settings {
namespace {

void report(QString *error, const QString &message)
{
    if (error)
        *error = message;
}

// Lists the names of the fields that differ, in table order. The prefix turns "Shift" into
// "DegitPanelInfo(12).Shift", the form value() takes. It must run before the new record is stored,
// while the old values are still there to compare.
template <class R>
QStringList changedFields(const R &before, const R &after, const QString &prefix = {})
{
    QStringList names;
    for (const Field<R> &field : record<R>().fields)
        if (!sameValue(before, after, field))
            names << prefix + QLatin1String(field.name);
    return names;
}

// Reads an integer out of a variant holding a number; a text such as "12"
// is refused so that a text and a number setting cannot be confused.
bool integerOf(const QVariant &value, qint64 &out)
{
    if (value.typeId() == QMetaType::QString || !value.isValid())
        return false;
    bool ok = false;
    out = value.toLongLong(&ok);
    return ok;
}

bool assignText(QString &target, const QString &name, const QVariant &value, QString *error)
{
    if (value.typeId() != QMetaType::QString) {
        report(error, QStringLiteral("%1: a text is expected").arg(name));
        return false;
    }
    target = value.toString();
    return true;
}

// Visits the field's member pointer, so the member's own type decides how the value is read.
// Choosing a button can change other members of rec as well, so callers pass a copy and keep the
// old record for finding what changed.
template <class R>
bool assignField(R &rec, const Field<R> &field, const QVariant &value, QString *error)
{
    const QString name = QLatin1String(field.name);
    return std::visit(
        [&](auto member) -> bool {
            using T = std::remove_cvref_t<decltype(rec.*member)>;
            if constexpr (std::is_same_v<T, QString>) {
                return assignText(rec.*member, name, value, error);
            } else {
                qint64 number = 0;
                if (!integerOf(value, number)) {
                    report(error, QStringLiteral("%1: a number is expected").arg(name));
                    return false;
                }
                if constexpr (std::is_same_v<T, Choice>) {
                    // For an option button, whatever differs from NotChosen counts as chosen, so
                    // no range is tested here. The cast to void gives both arms of the conditional
                    // the same type.
                    if (field.kind == FieldKind::Choice) {
                        number != NotChosen ? choose(rec, member) : void(rec.*member = NotChosen);
                        return true;
                    }
                }
                // The range is tested on the 64-bit number before T(number) can narrow it; in a
                // 16-bit member 65537 would otherwise turn into 1 and pass.
                if (const QString message = rangeError(field, number); !message.isEmpty()) {
                    report(error, message);
                    return false;
                }
                rec.*member = T(number);
                return true;
            }
        },
        field.member);
}

template <class R>
const Field<R> *findField(const QString &name)
{
    for (const Field<R> &field : record<R>().fields)
        if (name == QLatin1String(field.name))
            return &field;
    return nullptr;
}

QString panelPrefix(int panel)
{
    return QStringLiteral("DegitPanelInfo(%1).").arg(panel);
}

QString custColorName(int index)
{
    return QStringLiteral("CustColors(%1)").arg(index);
}

// A name with an index in parentheses, "CustColors(3)" or
// "DegitPanelInfo(12).Format": the index (-1 where it does not fit an int)
// and what follows the closing parenthesis.
struct IndexedName {
    int index;
    QStringView rest;
};

// For "DegitPanelInfo(12).Format" the tail is "12).Format", close is 2, the index 12 and the rest
// ".Format". Empty parentheses, a sign or a letter between them give nothing, so -1 can only mean
// a number too large for an int. The rest is a view into name and must not outlive it.
std::optional<IndexedName> indexedName(QStringView name, QLatin1StringView prefix)
{
    if (!name.startsWith(prefix) || name.size() <= prefix.size() || name[prefix.size()] != u'(')
        return std::nullopt;
    const QStringView tail = name.sliced(prefix.size() + 1);
    const qsizetype close = tail.indexOf(u')');
    if (close < 1)
        return std::nullopt;
    const QStringView digits = tail.first(close);
    if (!helperlib::isAsciiDigits(digits))
        return std::nullopt;
    bool fits = false;
    const int index = digits.toInt(&fits);
    return IndexedName{fits ? index : -1, tail.sliced(close + 1)};
}

std::optional<int> custColorIndex(QStringView name)
{
    const std::optional<IndexedName> indexed = indexedName(name, QLatin1StringView("CustColors"));
    if (!indexed || !indexed->rest.isEmpty())
        return std::nullopt;
    return indexed->index;
}

// "DegitPanelInfo(N).Field": the panel and the field's name.
std::optional<std::pair<int, QString>> panelFieldName(QStringView name)
{
    const std::optional<IndexedName> indexed = indexedName(name, QLatin1StringView("DegitPanelInfo"));
    // At least one character must follow the dot. The field name is copied out, so the result does
    // not depend on the caller's text.
    if (!indexed || indexed->rest.size() < 2 || indexed->rest[0] != u'.')
        return std::nullopt;
    return std::pair{indexed->index, indexed->rest.sliced(1).toString()};
}

// Panels count from 1 and are stored at panel - 1; colours count from 0 and are used as they are.
// Both tests refuse the -1 of an index that did not fit.
bool validPanel(int panel) { return panel >= 1 && panel <= PanelCount; }
bool validCustColor(int index) { return index >= 0 && index < CustomColourCount; }

} // namespace

SettingsModel::SettingsModel(QObject *parent)
    : QObject(parent), settings_(firstRunSettings(QDate::currentDate()))
{
}

// next is taken by value, so settling the choices works on a copy, and current stays as it was
// when the range test fails.
template <class R>
bool SettingsModel::replace(R &current, R next, QString *error)
{
    settleChoices(next);
    if (const QString message = firstRangeError(next); !message.isEmpty()) {
        report(error, message);
        return false;
    }
    // Names are gathered before any signal, so a slot that edits the model
    // meanwhile cannot make this report a change twice or miss one.
    const QStringList names = changedFields(current, next);
    current = std::move(next);
    for (const QString &name : names)
        Q_EMIT changed(name);
    return true;
}

// Tests the records first, because the setters below store one after another and could otherwise
// stop halfway. Each copy is settled before its test, just as replace does it, so the setters meet
// values that have already passed and their results are not looked at. Signals go out record by
// record: a slot called during setFolderInfo still finds the old panelInfo.
bool SettingsModel::setSettings(const Settings &next, QString *error)
{
    QString message;
    forEachRecord(next, [&message](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        R settled = rec;
        settleChoices(settled);
        if (message.isEmpty())
            message = firstRangeError(settled);
    });
    if (!message.isEmpty()) {
        report(error, message);
        return false;
    }
    setFolderInfo(next.folderInfo);
    setPanelInfo(next.panelInfo);
    setDegitInfo(next.degitInfo);
    setChimeiInfo(next.chimeiInfo);
    setSoundInfo(next.soundInfo);
    setSeiriPrevInfo(next.seiriPrevInfo);
    setCtrlDataInfo(next.ctrlDataInfo);
    setFormInfo(next.formInfo);
    setCustColors(next.custColors);
    setDegitPanels(next.degitPanels);
    return true;
}

bool SettingsModel::setFolderInfo(const FolderInfo &next, QString *error)
{
    return replace(settings_.folderInfo, next, error);
}

bool SettingsModel::setPanelInfo(const PanelInfo &next, QString *error)
{
    return replace(settings_.panelInfo, next, error);
}

bool SettingsModel::setDegitInfo(const DegitInfo &next, QString *error)
{
    return replace(settings_.degitInfo, next, error);
}

bool SettingsModel::setChimeiInfo(const ChimeiInfo &next, QString *error)
{
    return replace(settings_.chimeiInfo, next, error);
}

bool SettingsModel::setSoundInfo(const SoundInfo &next, QString *error)
{
    return replace(settings_.soundInfo, next, error);
}

bool SettingsModel::setSeiriPrevInfo(const SeiriPrevInfo &next, QString *error)
{
    return replace(settings_.seiriPrevInfo, next, error);
}

bool SettingsModel::setCtrlDataInfo(const CtrlDataInfo &next, QString *error)
{
    return replace(settings_.ctrlDataInfo, next, error);
}

bool SettingsModel::setFormInfo(const FormInfo &next, QString *error)
{
    return replace(settings_.formInfo, next, error);
}

void SettingsModel::setCustColors(const CustColors &next)
{
    QStringList names;
    for (int i = 0; i < CustomColourCount; ++i)
        if (settings_.custColors[i] != next[i])
            names << custColorName(i);
    settings_.custColors = next;
    for (const QString &name : names)
        Q_EMIT changed(name);
}

void SettingsModel::setDegitPanels(const DegitPanels &next)
{
    // Each panel is stored and signalled before the next, so a slot may still see later panels
    // with their old values.
    for (int panel = 1; panel <= PanelCount; ++panel)
        setDegitPanel(panel, next[panel - 1]);
}

// Only the panel number can be refused here; the range of a single field is tested in assignField,
// on the way from setPanelField.
bool SettingsModel::setDegitPanel(int panel, const DegitPanelInfo &next, QString *error)
{
    if (!validPanel(panel)) {
        report(error, QStringLiteral("DegitPanelInfo: panel %1 is outside 1 to %2").arg(panel).arg(PanelCount));
        return false;
    }
    DegitPanelInfo &current = settings_.degitPanels[panel - 1];
    const QStringList names = changedFields(current, next, panelPrefix(panel));
    current = next;
    for (const QString &name : names)
        Q_EMIT changed(name);
    return true;
}

QVariant SettingsModel::value(const QString &name) const
{
    // A name of this form ends the search here, even when its index is out of range, and then
    // gives an invalid QVariant.
    if (const std::optional<int> index = custColorIndex(name))
        return validCustColor(*index) ? QVariant(uint(settings_.custColors[*index])) : QVariant();
    if (const auto panelField = panelFieldName(name)) {
        const int panel = panelField->first;
        const Field<DegitPanelInfo> *field = findField<DegitPanelInfo>(panelField->second);
        if (!validPanel(panel) || !field)
            return {};
        return fieldValue(settings_.degitPanels[panel - 1], *field);
    }
    QVariant result;
    forEachRecord(settings_, [&](const auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        if (const Field<R> *field = findField<R>(name))
            result = fieldValue(rec, *field);
    });
    return result;
}

template <class R>
bool SettingsModel::setRecordField(R &current, const Field<R> &field, const QVariant &value, QString *error)
{
    R next = current;
    if (!assignField(next, field, value, error))
        return false;
    return replace(current, std::move(next), error);
}

bool SettingsModel::setCustColor(int index, const QVariant &value, QString *error)
{
    qint64 number = 0;
    // Accepts 0 to 4294967295, the range of the uint that value() returns, so a colour read by
    // name can be set again.
    if (!validCustColor(index) || !integerOf(value, number) || number < 0 || number > 0xFFFFFFFFLL) {
        report(error, QStringLiteral("%1: a colour is expected").arg(custColorName(index)));
        return false;
    }
    CustColors next = settings_.custColors;
    next[index] = ColorRef(number);
    setCustColors(next);
    return true;
}

bool SettingsModel::setPanelField(int panel, const QString &fieldName, const QVariant &value, QString *error)
{
    const Field<DegitPanelInfo> *field = findField<DegitPanelInfo>(fieldName);
    if (!validPanel(panel) || !field) {
        report(error, QStringLiteral("%1%2: no such setting").arg(panelPrefix(panel), fieldName));
        return false;
    }
    DegitPanelInfo next = settings_.degitPanels[panel - 1];
    return assignField(next, *field, value, error) && setDegitPanel(panel, next, error);
}

bool SettingsModel::setValue(const QString &name, const QVariant &value, QString *error)
{
    if (const std::optional<int> index = custColorIndex(name))
        return setCustColor(*index, value, error);
    if (const auto panelField = panelFieldName(name))
        return setPanelField(panelField->first, panelField->second, value, error);
    bool found = false;
    bool ok = false;
    forEachRecord(settings_, [&](auto &rec) {
        using R = std::remove_cvref_t<decltype(rec)>;
        // found limits the edit to the first record that has the name. It also tells an unknown
        // name from a refused value, whose reason has already been reported by then.
        if (const Field<R> *field = findField<R>(name); field && !found) {
            found = true;
            ok = setRecordField(rec, *field, value, error);
        }
    });
    if (!found)
        report(error, QStringLiteral("%1: no such setting").arg(name));
    return ok;
}

void SettingsModel::setEnglishNames(const EnglishNamesOptions &next)
{
    EnglishNamesOptions kept = next;
    kept.switchSeconds = std::clamp(kept.switchSeconds, EnglishNamesOptions::kMinSwitchSeconds,
                                    EnglishNamesOptions::kMaxSwitchSeconds);
    kept.prefix.truncate(EnglishNamesOptions::kMaxPrefixLength);
    // The comparison follows the clamping and cutting, so options that end up equal to those in
    // force send no signal: with kMaxSwitchSeconds in force, asking for one second more changes
    // nothing.
    if (kept == englishNames_)
        return;
    englishNames_ = kept;
    Q_EMIT changed(QStringLiteral("EnglishNames"));
}

} // namespace settings
