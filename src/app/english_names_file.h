#pragma once
// The English stop names' options in their INI file beside the settings file
// (mirune.ini next to mirune.in4): read at start after the settings file,
// written at the confirmed quit with it. The file never blocks anything: a
// missing one gives the defaults, a damaged one the defaults and a warning
// on stderr.

#include <QString>

namespace settings {
class SettingsModel;
}

namespace app {

void loadEnglishNamesFile(settings::SettingsModel &model, const QString &settingsFile);
void saveEnglishNamesFile(const settings::SettingsModel &model, const QString &settingsFile);

} // namespace app
