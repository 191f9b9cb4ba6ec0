#pragma once
// What the operation panel and the options do at their points of the
// settings file's load and save, gathered in one place for main() and for
// the tests that drive the real windows.

#include "app/apply_options.h"
#include "app/settings_file_steps.h"

#include <functional>

namespace console {
class FrmCtl;
}
namespace settings {
class SettingsModel;
}

namespace app {

// setProp applies the options to the board (SetProp), the load's last step.
SettingsFileWindows settingsFileWindows(console::FrmCtl &panel, const settings::SettingsModel &model,
                                        const Backlight &backlight, std::function<void()> setProp);

} // namespace app
