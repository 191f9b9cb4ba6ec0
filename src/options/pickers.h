#pragma once
// The "..." buttons and the folder-opening buttons of the dialog. A picker
// writes what the user chose into the setting, and the bound text box
// follows; a cancelled picker changes nothing.

#include <QString>

class QPushButton;
class QWidget;

namespace settings {
class SettingsModel;
}

namespace options {

// The helper library's filter texts: label and pattern pairs, each ended by
// a NUL, and one more NUL at the end.
QString panelPictureFilter();
QString soundFilter();

void connectFolderPicker(QPushButton *button, QWidget &owner, settings::SettingsModel &model, const char *setting);
void connectFilePicker(QPushButton *button, QWidget &owner, settings::SettingsModel &model, const char *setting,
                       const QString &filter, const QString &title);
// Opens the folder named by setting in the desktop's file manager; an empty
// or missing folder, or a desktop without one, is ignored.
void connectFolderOpener(QPushButton *button, settings::SettingsModel &model, const char *setting);

} // namespace options
