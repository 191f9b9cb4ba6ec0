#pragma once
// What the operation panel and the options dialog do at their points of the
// settings file's load and save, gathered in one place for main() and for
// the tests that drive the real windows.

#include "app/apply_options.h"
#include "app/settings_file_steps.h"

namespace console {
class FrmCtl;
}
namespace options {
class OptionsDialog;
}
namespace settings {
class SettingsModel;
}

namespace app {

SettingsFileWindows settingsFileWindows(console::FrmCtl &panel, options::OptionsDialog &dialog,
                                        const settings::SettingsModel &model, const Backlight &backlight);

} // namespace app
