/*
 * Moves the English names' options between the settings model and an INI file whose path is
 * derived from the settings file's.
 */
#include "app/english_names_file.h"

#include "settings/english_names_options.h"
#include "settings/settings_model.h"

#include <cstdio>

namespace app {

void loadEnglishNamesFile(settings::SettingsModel &model, const QString &settingsFile)
{
    const settings::EnglishNamesRead read =
        settings::readEnglishNamesOptions(settings::englishNamesOptionsPath(settingsFile));
    if (!read.warning.isEmpty())
        std::fprintf(stderr, "mirune: %s\n", qPrintable(read.warning));
    // Runs after a warning too, so the model takes read.options in either case.
    model.setEnglishNames(read.options);
}

void saveEnglishNamesFile(const settings::SettingsModel &model, const QString &settingsFile)
{
    const QString path = settings::englishNamesOptionsPath(settingsFile);
    // A failed write is reported on stderr only; the caller gets no result and goes on.
    if (!settings::writeEnglishNamesOptions(path, model.englishNames()))
        std::fprintf(stderr, "mirune: %s に英語表示の設定を書けませんでした\n", qPrintable(path));
}

} // namespace app
