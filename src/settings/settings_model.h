#pragma once
// The one live store of every user setting. Every part reads the value in
// force here when it needs it; the options dialog edits it and the settings
// file fills it and saves it. A setter that changes nothing emits nothing.

#include "english_names_options.h"
#include "settings_records.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace settings {

template <class R>
struct Field;

class SettingsModel : public QObject {
    Q_OBJECT
public:
    // Starts with the first-run values of today.
    explicit SettingsModel(QObject *parent = nullptr);

    const Settings &settings() const { return settings_; }
    // Either every record is taken or, when a value is out of range, none is.
    bool setSettings(const Settings &next, QString *error = nullptr);

    // Each record setter rejects the whole record (returning false and
    // naming the field in *error) when a value lies outside what its control
    // accepts. Option-button groups are settled as the dialog's buttons
    // would be: the last chosen button of a group wins.
    const FolderInfo &folderInfo() const { return settings_.folderInfo; }
    bool setFolderInfo(const FolderInfo &next, QString *error = nullptr);
    const PanelInfo &panelInfo() const { return settings_.panelInfo; }
    bool setPanelInfo(const PanelInfo &next, QString *error = nullptr);
    const DegitInfo &degitInfo() const { return settings_.degitInfo; }
    bool setDegitInfo(const DegitInfo &next, QString *error = nullptr);
    const ChimeiInfo &chimeiInfo() const { return settings_.chimeiInfo; }
    bool setChimeiInfo(const ChimeiInfo &next, QString *error = nullptr);
    const SoundInfo &soundInfo() const { return settings_.soundInfo; }
    bool setSoundInfo(const SoundInfo &next, QString *error = nullptr);
    const SeiriPrevInfo &seiriPrevInfo() const { return settings_.seiriPrevInfo; }
    bool setSeiriPrevInfo(const SeiriPrevInfo &next, QString *error = nullptr);
    const CtrlDataInfo &ctrlDataInfo() const { return settings_.ctrlDataInfo; }
    bool setCtrlDataInfo(const CtrlDataInfo &next, QString *error = nullptr);
    const FormInfo &formInfo() const { return settings_.formInfo; }
    bool setFormInfo(const FormInfo &next, QString *error = nullptr);

    const CustColors &custColors() const { return settings_.custColors; }
    void setCustColors(const CustColors &next);

    const DegitPanels &degitPanels() const { return settings_.degitPanels; }
    void setDegitPanels(const DegitPanels &next);
    // panel is the fare panel's number, 1 to 70.
    bool setDegitPanel(int panel, const DegitPanelInfo &next, QString *error = nullptr);

    // The English stop names' options, kept in a file of their own beside
    // the settings file (its layout has no room for them). Emits
    // changed("EnglishNames") when they change; the prefix is cut to what
    // the line can show and the time clamped to its range.
    const EnglishNamesOptions &englishNames() const { return englishNames_; }
    void setEnglishNames(const EnglishNamesOptions &next);

    // One setting by its name: a field name such as "FareDataFolder",
    // "CustColors(i)" with i from 0 to 16, or "DegitPanelInfo(k).Shift" (also
    // ZeroMode, FillZero) with k from 1 to 70. A number for integer settings,
    // a text for texts; an invalid QVariant for an unknown name. Giving a
    // nonzero value to an option button chooses it and clears its group.
    QVariant value(const QString &name) const;
    bool setValue(const QString &name, const QVariant &value, QString *error = nullptr);

Q_SIGNALS:
    // name is the setting's name as value() takes it.
    void changed(const QString &name);

private:
    template <class R>
    bool replace(R &current, R next, QString *error);
    template <class R>
    bool setRecordField(R &current, const Field<R> &field, const QVariant &value, QString *error);
    bool setCustColor(int index, const QVariant &value, QString *error);
    bool setPanelField(int panel, const QString &fieldName, const QVariant &value, QString *error);

    Settings settings_;
    EnglishNamesOptions englishNames_;
};

} // namespace settings
