#pragma once
// frmOption, the options dialog "オプション": six pages of options, chosen by
// the page buttons on the left, and OK. Its controls edit the settings model
// directly, so a change is in force for every part at once; the board's look
// changes only when OK applies the options (SetProp). There is no Cancel and
// no close box: OK is the only way out. The dialog lives for the whole run.

#include <QDialog>
#include <QStringList>

namespace settings {
class SettingsModel;
}

namespace binding {
class SettingBinder;
}

namespace options {

class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(settings::SettingsModel &model, QWidget *parent = nullptr);
    ~OptionsDialog() override;

    // Applies the options to the board: says applied(), which the program
    // connects to the board and to the operation panel's backlight routine.
    void SetProp();

    // Rows whose controls could not be bound; empty in a sound build.
    QStringList bindingErrors() const { return bindingErrors_; }

public Q_SLOTS:
    void Command4_Click();
    // There is no Cancel: Escape and the window manager's close leave the
    // dialog open.
    void reject() override;

Q_SIGNALS:
    void applied();

private:
    void buildPageButtons();
    void showPage(int i);

    settings::SettingsModel &model_;
    binding::SettingBinder *binder_;
    QStringList bindingErrors_;
};

} // namespace options
