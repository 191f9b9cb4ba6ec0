#pragma once
// What goes wrong with the settings file, as the message box shows it:
// "エラー Code:", the number, CR LF, "内容:" and the description.
//
// The numbers:
//     6  a text is too long for its 16-bit byte count (save)
//    62  the file ends inside its layout; what it held was applied, the
//        rest stays as it was (load)
//    75  the file cannot be opened, read, written or put in place (also a
//        folder or FIFO where the file should be, or a read-only file)
//   380  a stored value that its control does not accept; the values before
//        it stay applied, the rest are not (load)

#include <QString>

namespace settings {

enum SettingsErrorCode : int {
    SettingsErrorTextTooLong = 6,
    SettingsErrorPastEnd = 62,
    SettingsErrorFileAccess = 75,
    SettingsErrorInvalidValue = 380,
};

struct SettingsFailure {
    int code = 0;
    QString description;
    bool operator==(const SettingsFailure &) const = default;
};

QString settingsFailureMessage(const SettingsFailure &failure);

} // namespace settings
