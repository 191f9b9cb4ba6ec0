#include "app/apply_options.h"

#include "board/look_settings.h"
#include "settings/settings_model.h"

namespace app {

void SetProp(board::FareBoard &board, const settings::SettingsModel &model, const Backlight &backlight)
{
    const int mode = backlight.mode();
    board::applyLookSettings(board, model.settings(), mode);
    // The routine runs for a real mode; with no button chosen it takes ON2.
    backlight.apply(mode == 0 || mode == 1 ? mode : 2);
}

} // namespace app
