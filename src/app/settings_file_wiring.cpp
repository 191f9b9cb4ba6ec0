#include "app/settings_file_wiring.h"

#include "app/window_placement.h"
#include "board/board_layout.h"
#include "console/frm_ctl.h"
#include "options/options_dialog.h"
#include "settings/settings_model.h"

namespace app {

SettingsFileWindows settingsFileWindows(console::FrmCtl &panel, options::OptionsDialog &dialog,
                                        const settings::SettingsModel &model, const Backlight &backlight)
{
    SettingsFileWindows windows;
    // The panel choices and label colours just loaded take effect under the
    // backlight in force; with no button chosen that is ON2.
    windows.load.reapplyBacklight = [backlight] {
        const int mode = backlight.mode();
        backlight.apply(mode == 0 || mode == 1 ? mode : 2);
    };
    // A plug-in that is gone leaves the preview page empty without a message.
    windows.load.setPlgin = [&dialog, &model] { dialog.SetPlgin(model.seiriPrevInfo().SeiriPlgPath); };
    windows.load.keypadFrame = [&panel](int index) { panel.Frame1_DblClick(index); };
    windows.load.setProp = [&dialog] { dialog.SetProp(); };
    windows.operationPanelSize = [&panel] { return panel.frameGeometry().size(); };
    windows.operationPanelRestored = [&panel](QPoint twips, bool fitted) {
        // With the preview open, the panel stands aside for it again.
        moveAgainWhenFramed(panel, {board::layout::toPixels(twips.x()), board::layout::toPixels(twips.y())}, fitted,
                            [&panel](QPoint to) { panel.placeAt(to); });
    };
    return windows;
}

} // namespace app
