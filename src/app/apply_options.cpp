/*
 * Puts the model's look on the board, then runs the backlight's own routine, so that its picture
 * and label colour go on last.
 */
#include "app/apply_options.h"

#include "board/look_settings.h"
#include "settings/settings_model.h"

namespace app {

void Backlight::reapply() const
{
    const int chosen = mode();
    apply(chosen == 0 || chosen == 1 ? chosen : 2);
}

void SetProp(board::FareBoard &board, const settings::SettingsModel &model, const Backlight &backlight)
{
    board::applyLookSettings(board, model.settings(), backlight.mode());
    backlight.reapply();
}

} // namespace app
