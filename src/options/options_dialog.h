#pragma once
// frmOption, the options dialog "オプション": six pages of options, chosen by
// the page buttons on the left, and OK. Its controls edit the settings model
// directly, so a change is in force for every part at once; the board's look
// changes only when OK applies the options (SetProp). There is no Cancel and
// no close box: OK is the only way out. Built from the model, it shows the
// settings in force, page 5 the plug-in in force, whenever it is made.

#include "helperlib/ticket_plugin.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class QComboBox;
class QStackedWidget;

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

    // Loads what the ticket plug-in strFileName reports into page 5 (List1,
    // the notes) and into the operation panel (its company list and preview
    // size). Returns 0, changing nothing, when the name is empty or the file
    // is no valid plug-in; nonzero otherwise. The settings load calls it too.
    int SetPlgin(const QString &strFileName);
    // The operation panel's company list (Combo1), which SetPlgin fills.
    void setCompanyList(QComboBox *list);

    // Rows whose controls could not be bound; empty in a sound build.
    QStringList bindingErrors() const { return bindingErrors_; }

public Q_SLOTS:
    void Command4_Click();
    // There is no Cancel: Escape and the window manager's close leave the
    // dialog open.
    void reject() override;
    // Page 5: choose a plug-in, clear it, choose the fixed date.
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();

Q_SIGNALS:
    void applied();
    // SetPlgin asks for the operation panel's preview at the ticket's size.
    void previewSizeRequested(QSize size);

private:
    void buildPageButtons();
    // The plug-in's properties and notes on page 5; false, changing nothing,
    // for an empty name or a file that is no valid plug-in.
    bool showPlginOnPage(const QString &strFileName, helperlib::PlgInfo &info);

    settings::SettingsModel &model_;
    binding::SettingBinder *binder_;
    QStackedWidget *pages_ = nullptr;
    QStringList bindingErrors_;
    QPointer<QComboBox> companyList_;
};

} // namespace options
