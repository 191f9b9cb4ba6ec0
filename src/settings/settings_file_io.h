#pragma once
// Reading and writing the settings file on disk. A missing file is no
// failure: the program then keeps its first-run settings. Writing goes to a
// temporary file that replaces the old one only once it is complete, so a
// failed or killed save leaves the previous file as it was.

#include "settings_failure.h"
#include "settings_file.h"

#include <optional>

namespace settings {

struct SettingsFileRead {
    bool missing = false;                  // no file there (or no valid file name): nothing to load
    std::optional<Settings> settings;      // the decoded settings, when read
    SettingsFailure failure;               // why neither, with the file's code
};

SettingsFileRead readSettingsFile(const QString &path);

// Reads at most limit bytes of the file at path; fails with code 75.
std::optional<QByteArray> readSettingsBytes(const QString &path, qint64 limit, SettingsFailure *failure);

std::optional<SettingsFailure> writeSettingsFile(const QString &path, const Settings &s);
std::optional<SettingsFailure> writeSettingsBytes(const QString &path, const QByteArray &bytes);

} // namespace settings
