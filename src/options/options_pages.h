#pragma once
// The six pages of the options dialog, one file each. A page makes its
// controls inside its frame, binds them to their settings by rows and sets
// its enabling rules, which derive from the model.

#include "binding/setting_binder.h"

#include <QStringList>

#include <span>

class QGroupBox;
class QWidget;

namespace settings {
class SettingsModel;
}

namespace options {

// Lives only while the pages are built: rules keep the model, not this.
struct PageContext {
    QWidget &owner;  // the dialog: owner of every picker
    settings::SettingsModel &model;
    binding::SettingBinder &binder;
    QStringList &errors;  // rows that could not be bound

    void bind(std::span<const binding::Row> rows)
    {
        QString error;
        if (!binder.bind(rows, &error))
            errors << error;
    }
};

void buildFoldersPage(QGroupBox &frame, PageContext &page);    // page 0
void buildPanelPage(QGroupBox &frame, PageContext &page);      // page 1
void buildDigitsPage(QGroupBox &frame, PageContext &page);     // page 2
void buildStopNamePage(QGroupBox &frame, PageContext &page);   // page 3
void buildSoundsPage(QGroupBox &frame, PageContext &page);     // page 4
void buildPreviewPage(QGroupBox &frame, PageContext &page);    // page 5

// The twelve entries of the numbering-style list Combo2.
QStringList seiriNumStyleEntries();

} // namespace options
