#include "app/settings_file_wiring.h"

#include "app/window_placement.h"
#include "console/frm_ctl.h"
#include "helperlib/twips.h"
#include "options/options_dialog.h"
#include "settings/settings_model.h"

namespace app {

SettingsFileWindows settingsFileWindows(console::FrmCtl &panel, options::OptionsDialog &dialog,
                                        const settings::SettingsModel &model, const Backlight &backlight)
{
    SettingsFileWindows windows;
    // The panel choices and label colours just loaded take effect under the
    // backlight in force.
    windows.load.reapplyBacklight = [backlight] { backlight.reapply(); };
    // A plug-in that is gone leaves the preview page empty without a message.
    windows.load.setPlgin = [&dialog, &model] { dialog.SetPlgin(model.seiriPrevInfo().SeiriPlgPath); };
    windows.load.keypadFrame = [&panel](int index) { panel.Frame1_DblClick(index); };
    windows.load.setProp = [&dialog] { dialog.SetProp(); };
    windows.operationPanelSize = [&panel] { return panel.frameGeometry().size(); };
    windows.operationPanelRestored = [&panel](QPoint twips, bool fitted) {
        moveAgainWhenFramed(panel, {twips::toPixels(twips.x()), twips::toPixels(twips.y())}, fitted);
    };
    return windows;
}

} // namespace app
