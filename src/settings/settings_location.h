#pragma once
// Where the settings file lives: next to the executable, named after it
// (<executable name without extension>.in4); where that folder cannot be
// written (an installed program), in the per-user configuration folder under
// the same name.

#include <QString>

namespace settings {

// "mirune.in4" for ".../mirune" and for ".../mirune.exe".
QString settingsFileName(const QString &executablePath);

QString settingsFilePath(const QString &executablePath, bool executableFolderWritable, const QString &configFolder);

// The settings file of the running program; the configuration folder is the
// platform's per-user one (~/.config/<executable name> on Linux).
QString settingsFilePath();

} // namespace settings
