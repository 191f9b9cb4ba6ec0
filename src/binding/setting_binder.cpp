/*
 * Keeps a window's controls and the settings model in step, from rows that pair a control's name
 * with a setting's name. Binding checks the rows first, then fills the button groups, shows the
 * model's values and connects the controls. From then on a user's change goes through write into
 * the model, and the model's changed signal comes back through onModelChanged to the controls
 * bound to that setting. The pushing_ counter links the two directions: while it is above zero,
 * control signals are not written back.
 */
#include "binding/setting_binder.h"

#include "binding/colour_button.h"
#include "binding/field_facts.h"
#include "settings/settings_model.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace binding {

using settings::FieldKind;

namespace {

// The control classes each kind accepts, as an error text when w fits none.
QString unfit(QWidget *w, FieldKind kind)
{
    // Position gets an empty result, as if the control fitted, so check must turn that kind away
    // before it asks here.
    switch (kind) {
    case FieldKind::Check:
    case FieldKind::Choice: {
        auto *button = qobject_cast<QAbstractButton *>(w);
        return button && button->isCheckable() ? QString() : QStringLiteral("a checkable button");
    }
    case FieldKind::ListIndex:
        return qobject_cast<QComboBox *>(w) ? QString() : QStringLiteral("a combo box");
    case FieldKind::Text:
        return qobject_cast<QLineEdit *>(w) || qobject_cast<QLabel *>(w) ? QString()
                                                                          : QStringLiteral("a line edit or a label");
    case FieldKind::Colour:
        return qobject_cast<ColourButton *>(w) ? QString() : QStringLiteral("a colour button");
    case FieldKind::Int16:
    case FieldKind::Int32:
        return qobject_cast<QAbstractSlider *>(w) ? QString() : QStringLiteral("a slider or scroll bar");
    case FieldKind::Position:
        break;
    }
    return {};
}

// A control whose values differ from what the field accepts would let the
// widget, not the model, decide what is stored.
QString rangeMismatch(QWidget *w, const FieldFacts &facts)
{
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && facts.kind == FieldKind::ListIndex) {
        // A list setting's maximum is its last index: a maximum of 4 allows 0 to 4 and needs 5
        // entries.
        if (combo->count() != facts.maximum + 1)
            return QStringLiteral("the list holds %1 entries, the setting %2").arg(combo->count()).arg(facts.maximum + 1);
    }
    // A slider clips what it is given to its own range, so a narrower one would show a different
    // number from the one in the model.
    if (auto *slider = qobject_cast<QAbstractSlider *>(w)) {
        if (slider->minimum() != facts.minimum || slider->maximum() != facts.maximum)
            return QStringLiteral("the range is %1 to %2, the setting's %3 to %4")
                .arg(slider->minimum())
                .arg(slider->maximum())
                .arg(facts.minimum)
                .arg(facts.maximum);
    }
    return {};
}

} // namespace

// The window owns the binder as its QObject child. The model is used for as long as the binder
// lives, so it has to outlive it.
SettingBinder::SettingBinder(settings::SettingsModel &model, QWidget &window)
    : QObject(&window), model_(model), window_(window)
{
    connect(&model_, &settings::SettingsModel::changed, this, &SettingBinder::onModelChanged);
}

SettingBinder::~SettingBinder() = default;

// Returns the first problem found, or an empty string when the row fits. out is filled only in
// that last case.
QString SettingBinder::check(const Row &row, Binding &out) const
{
    const QString name = QLatin1String(row.control);
    const QString setting = QLatin1String(row.setting);
    const QString where = QStringLiteral("%1 -> %2: ").arg(name, setting);
    const std::optional<FieldFacts> facts = fieldFacts(setting);
    if (!facts)
        return where + QStringLiteral("no such setting");
    QWidget *control = window_.findChild<QWidget *>(name);
    if (!control)
        return where + QStringLiteral("no such control");
    if (facts->kind == FieldKind::Position)
        return where + QStringLiteral("a position has no standard control (use bindCustom)");
    if (const QString wanted = unfit(control, facts->kind); !wanted.isEmpty())
        return where + QStringLiteral("%1 is not %2").arg(QLatin1String(control->metaObject()->className()), wanted);
    if (const QString mismatch = rangeMismatch(control, *facts); !mismatch.isEmpty())
        return where + mismatch;
    out = Binding{control, setting, facts->kind, facts->group};
    return {};
}

// All or nothing: one bad row makes the call return false before any control is grouped, set or
// connected. The error text describes the first bad row, and error may be null.
bool SettingBinder::bind(std::span<const Row> rows, QString *error)
{
    QList<Binding> checked;
    for (const Row &row : rows) {
        Binding binding;
        if (const QString message = check(row, binding); !message.isEmpty()) {
            if (error)
                *error = message;
            return false;
        }
        checked << binding;
    }
    // Every row has to be in bindings_ and in its button group before the first push, because
    // pushGroup sets a whole group by walking bindings_. With three option buttons, pushing the
    // first already sets all three.
    for (const Binding &binding : checked) {
        if (!binding.group.isEmpty())
            buttonGroup(binding.group)->addButton(qobject_cast<QAbstractButton *>(binding.control.data()));
        bindings_ << binding;
    }
    // Each control shows the model's value before its own signal is connected, so the state it was
    // built with never reaches the model.
    for (const Binding &binding : checked) {
        push(binding);
        connectControl(binding);
    }
    return true;
}

QButtonGroup *SettingBinder::buttonGroup(const QString &group)
{
    // The reference points into groups_ itself: an unknown name gets a null entry, and the
    // assignment below fills it. Later bind calls that name the same group therefore share one
    // QButtonGroup.
    QButtonGroup *&buttons = groups_[group];
    if (!buttons) {
        buttons = new QButtonGroup(this);
        buttons->setExclusive(true);
    }
    return buttons;
}

// The lambdas capture the setting's name by value, since binding refers to an element of a list
// that is local to bind.
void SettingBinder::connectControl(const Binding &binding)
{
    QWidget *w = binding.control;
    const QString setting = binding.setting;
    switch (binding.kind) {
    case FieldKind::Check:
        connect(qobject_cast<QAbstractButton *>(w), &QAbstractButton::toggled, this,
                [this, setting](bool on) { write(setting, on ? settings::CheckOn : settings::CheckOff); });
        break;
    case FieldKind::Choice:
        // Unchecking writes nothing: the button chosen next clears it in the
        // model, and a group may legitimately hold no chosen button.
        connect(qobject_cast<QAbstractButton *>(w), &QAbstractButton::toggled, this, [this, setting](bool on) {
            if (on)
                write(setting, settings::Chosen);
        });
        break;
    case FieldKind::ListIndex:
        connect(qobject_cast<QComboBox *>(w), &QComboBox::currentIndexChanged, this,
                [this, setting](int index) { write(setting, index); });
        break;
    case FieldKind::Text:
        // A label has no edits to report, so a text setting shown in one goes only from the model
        // to the window.
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            connect(edit, &QLineEdit::textChanged, this, [this, setting](const QString &text) { write(setting, text); });
        break;
    case FieldKind::Colour:
        connectColour(binding);
        break;
    case FieldKind::Int16:
    case FieldKind::Int32:
        connect(qobject_cast<QAbstractSlider *>(w), &QAbstractSlider::valueChanged, this,
                [this, setting](int value) { write(setting, value); });
        break;
    case FieldKind::Position:
        break;
    }
}

void SettingBinder::connectColour(const Binding &binding)
{
    auto *button = qobject_cast<ColourButton *>(binding.control.data());
    const QString setting = binding.setting;
    connect(button, &QAbstractButton::clicked, this, [this, button, setting] {
        // The chooser works on a copy of the custom colours, so a cancel leaves the model
        // untouched. After a pick the custom colours are stored before the colour itself; if the
        // model refuses the colour, write puts the old one back on the button, but the custom
        // colours stay.
        settings::CustColors custom = model_.custColors();
        if (!button->choose(custom))
            return;
        model_.setCustColors(custom);
        write(setting, uint(button->colour()));
    });
}

void SettingBinder::write(const QString &setting, const QVariant &value)
{
    // The value on its way into the control came from the model, so writing it back would be an
    // echo.
    if (pushing_)
        return;
    if (model_.setValue(setting, value))
        return;
    // The model refused the value: the control shows again what is in force.
    for (const Binding &binding : std::as_const(bindings_))
        if (binding.setting == setting)
            push(binding);
}

// Several controls may be bound to one setting, so the whole list is walked. A change to an option
// button refreshes its entire group, because the buttons beside it may have been cleared in the
// model as well.
void SettingBinder::onModelChanged(const QString &name)
{
    QStringList groups;
    for (const Binding &binding : std::as_const(bindings_)) {
        if (binding.setting != name)
            continue;
        if (binding.group.isEmpty())
            push(binding);
        else
            groups << binding.group;
    }
    for (const QString &group : std::as_const(groups))
        pushGroup(group);
}

// Signals stay connected while a value goes in: blocking them would also
// silence the rules that follow the control. Only the write-back is held.
void SettingBinder::push(const Binding &binding)
{
    if (!binding.group.isEmpty()) {
        pushGroup(binding.group);
        return;
    }
    QWidget *w = binding.control;
    if (!w)
        return;
    const QVariant value = model_.value(binding.setting);
    // A counter rather than a flag: setting a control can fire a rule that changes the model,
    // which leads to a nested push, and the inner decrement must not end the outer hold. Meanwhile
    // write drops the signals of every control, not just this one.
    ++pushing_;
    switch (binding.kind) {
    case FieldKind::Check:
        // Anything other than CheckOff shows as checked. As the write-back is held, the model
        // keeps its exact value and is not turned into CheckOn.
        qobject_cast<QAbstractButton *>(w)->setChecked(value.toInt() != settings::CheckOff);
        break;
    case FieldKind::ListIndex:
        // A combo box at -1 reports -1 again when set to -1.
        if (auto *combo = qobject_cast<QComboBox *>(w); combo->currentIndex() != value.toInt())
            combo->setCurrentIndex(value.toInt());
        break;
    case FieldKind::Text:
        // Setting the same text again would move the cursor to the end.
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            if (edit->text() != value.toString())
                edit->setText(value.toString());
        } else if (auto *label = qobject_cast<QLabel *>(w); label->text() != value.toString()) {
            label->setText(value.toString());
        }
        break;
    case FieldKind::Colour:
        qobject_cast<ColourButton *>(w)->setColour(settings::ColorRef(value.toUInt()));
        break;
    case FieldKind::Int16:
    case FieldKind::Int32:
        qobject_cast<QAbstractSlider *>(w)->setValue(value.toInt());
        break;
    // Reached only by an option button that belongs to no group; grouped ones left through
    // pushGroup above.
    case FieldKind::Choice:
        qobject_cast<QAbstractButton *>(w)->setChecked(value.toInt() != settings::NotChosen);
        break;
    case FieldKind::Position:
        break;
    }
    --pushing_;
}

// An exclusive group refuses to uncheck its checked button, so exclusivity
// is dropped while the model's choices go in: a group may hold none.
void SettingBinder::pushGroup(const QString &group)
{
    // Unlike operator[], value() adds no entry for an unknown group.
    QButtonGroup *buttons = groups_.value(group);
    if (!buttons)
        return;
    ++pushing_;
    buttons->setExclusive(false);
    for (const Binding &binding : std::as_const(bindings_)) {
        if (binding.group != group || !binding.control)
            continue;
        // Each button takes its own value from the model. If the model moves the choice from the
        // first button to the second, the first is unchecked here explicitly, as the group does
        // not do it while exclusivity is off.
        const bool chosen = model_.value(binding.setting).toInt() != settings::NotChosen;
        qobject_cast<QAbstractButton *>(binding.control.data())->setChecked(chosen);
    }
    buttons->setExclusive(true);
    --pushing_;
}

// Runs effect once for each changed signal that carries one of the names, and straight away when
// runNow is set. The constructor connected onModelChanged earlier and Qt calls slots in connection
// order, so the bound controls already show the new value when effect runs.
void SettingBinder::whenChanged(std::initializer_list<const char *> settings, std::function<void()> effect,
                                bool runNow)
{
    // The names are copied because the initializer list's array ends with the call, while the
    // connection lives on.
    QStringList names;
    for (const char *name : settings)
        names << QLatin1String(name);
    connect(&model_, &settings::SettingsModel::changed, this, [names, effect](const QString &name) {
        if (names.contains(name))
            effect();
    });
    if (runNow)
        effect();
}

// One way only: show receives the value now and after each change, and storing what the user does
// is left to the caller. It runs outside the pushing_ hold, so a bound control that show alters
// writes to the model as if the user had changed it.
void SettingBinder::bindCustom(const char *setting, std::function<void(const QVariant &)> show)
{
    const QString name = QLatin1String(setting);
    connect(&model_, &settings::SettingsModel::changed, this, [this, name, show](const QString &changed) {
        if (changed == name)
            show(model_.value(name));
    });
    // This first call comes before bindCustom returns, so whatever show touches must already
    // exist.
    show(model_.value(name));
}

} // namespace binding
