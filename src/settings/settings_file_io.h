#pragma once
// Reading and writing the settings file on disk. A missing file is no
// failure: the program then keeps its first-run settings. A file that ends
// inside its layout gives what it holds. Writing goes to a temporary file
// that replaces the old one only once it is complete, so a failed or killed
// save leaves the previous file as it was.

#include "settings_failure.h"
#include "settings_file.h"

#include <QDateTime>
#include <QStringList>

#include <chrono>
#include <optional>

namespace settings {

struct SettingsFileRead {
    bool missing = false;              // no file there (or no valid file name): nothing to load
    std::optional<Settings> settings;  // what to apply, when the file could be read
    // Code 75 when the file could not be read (no settings then); code 62
    // when it ends inside its layout: settings then holds what it held and,
    // from there on, the settings in force. Code 0 otherwise.
    SettingsFailure failure;
};

// inForce: the settings a short file leaves as they are after its end.
SettingsFileRead readSettingsFile(const QString &path, const Settings &inForce);

// Reads at most limit bytes of the regular file at path; fails with code 75
// (also for a folder or a FIFO, which is never opened).
std::optional<QByteArray> readSettingsBytes(const QString &path, qint64 limit, SettingsFailure *failure);

std::optional<SettingsFailure> writeSettingsFile(const QString &path, const Settings &s);
std::optional<SettingsFailure> writeSettingsBytes(const QString &path, const QByteArray &bytes);

// Copies a settings file that failed to load to <path>.damaged, or, when
// that is taken, to <path>.damaged-<date and time> beside it, so that the
// next save does not take the only copy. Returns the copy's path, or nothing
// and the reason in *error.
std::optional<QString> keepDamagedCopy(const QString &path, const QDateTime &now, QString *error);

// A save killed before its final rename leaves <path>.XXXXXX behind. Removes
// those of this user that are older than any save can take (minimumAge), so
// a save in progress elsewhere is never touched. Returns what it removed.
QStringList removeStaleSaveFiles(const QString &path, std::chrono::seconds minimumAge, const QDateTime &now);

} // namespace settings
