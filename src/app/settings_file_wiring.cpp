#include "app/settings_file_wiring.h"

#include "app/ticket_preview.h"
#include "app/window_placement.h"
#include "console/frm_ctl.h"
#include "helperlib/twips.h"
#include "settings/settings_model.h"

namespace app {

SettingsFileWindows settingsFileWindows(console::FrmCtl &panel, const settings::SettingsModel &model,
                                        const Backlight &backlight, std::function<void()> setProp)
{
    SettingsFileWindows windows;
    // The panel choices and label colours just loaded take effect under the
    // backlight in force.
    windows.load.reapplyBacklight = [backlight] { backlight.reapply(); };
    // The options dialog, once built, shows the plug-in of the model itself;
    // the operation panel takes its part now. A plug-in that is gone changes
    // nothing and says nothing.
    windows.load.setPlgin = [&panel, &model] { showPluginOnPanel(panel, model.seiriPrevInfo().SeiriPlgPath); };
    windows.load.keypadFrame = [&panel](int index) { panel.Frame1_DblClick(index); };
    windows.load.setProp = std::move(setProp);
    windows.operationPanelSize = [&panel] { return panel.frameGeometry().size(); };
    windows.operationPanelRestored = [&panel](QPoint stored, bool fitted) {
        // With the preview open, the panel stands aside for it again.
        moveAgainWhenFramed(panel, {twips::toPixels(stored.x()), twips::toPixels(stored.y())}, fitted,
                            [&panel](QPoint to) { panel.placeAt(to); });
    };
    return windows;
}

} // namespace app
