#pragma once
// Ties the named controls of one window to fields of the settings model, so
// the model stays the one store of every setting: a control shows the value
// in force and writes the user's edits back at once, and a change of the
// model (a settings file read, another window) shows in the control.
//
// A page lists rows that pair a control's objectName with a setting's name;
// what kind of control fits and which values it may hold come from the
// model's field tables. Enabling and other effects are rules that derive
// their state from the model, so they never drift from what is stored.

#include "settings/setting_kinds.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <span>

class QButtonGroup;
class QWidget;

namespace settings {
class SettingsModel;
}

namespace binding {

struct Row {
    const char *control;   // objectName, e.g. "Combo4_4"
    const char *setting;   // field name, e.g. "DataColumnNo"
};

class SettingBinder : public QObject {
    Q_OBJECT
public:
    // window holds the controls; one binder per window, as two windows may
    // use the same control names.
    SettingBinder(settings::SettingsModel &model, QWidget &window);
    ~SettingBinder() override;

    // Binds every row, or none: false and *error naming the row when a
    // control is missing, is of a class unfit for the setting's kind, or is a
    // list whose entry count differs from the setting's range, or when the
    // setting is unknown. Each control is set from the model before it is
    // connected.
    //
    // Kinds and controls: check = checkable button (0/1); choice = checkable
    // button, one exclusive group per option-button group of the model;
    // list index = combo box (-1 = none); text = line edit, or a label that
    // only shows it; colour = ColourButton, a confirmed pick writes the
    // colour and the custom colours; 16/32-bit number = slider or scroll bar
    // whose range is the field's.
    bool bind(std::span<const Row> rows, QString *error);

    // Runs effect whenever one of settings changes, and at once unless runNow
    // is false.
    void whenChanged(std::initializer_list<const char *> settings, std::function<void()> effect,
                     bool runNow = true);
    // For state that no standard control shows: show receives the value now
    // and after every change.
    void bindCustom(const char *setting, std::function<void(const QVariant &)> show);

private:
    struct Binding {
        QPointer<QWidget> control;
        QString setting;
        settings::FieldKind kind;
        QString group;
    };

    QString check(const Row &row, Binding &out) const;
    void connectControl(const Binding &binding);
    void connectColour(const Binding &binding);
    void write(const QString &setting, const QVariant &value);
    void onModelChanged(const QString &name);
    void push(const Binding &binding);
    void pushGroup(const QString &group);
    QButtonGroup *buttonGroup(const QString &group);

    settings::SettingsModel &model_;
    QWidget &window_;
    QList<Binding> bindings_;
    QHash<QString, QButtonGroup *> groups_;
    // Set while the model's value is put into a control, so the control's own
    // change signal does not write it back.
    int pushing_ = 0;
};

} // namespace binding
