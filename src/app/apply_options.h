#pragma once
// SetProp: the options applied to the board. The look comes from the
// settings model; the backlight mode and the routine that loads the mode's
// picture belong to the operation panel, reached through Backlight so that
// neither window includes the other.

#include <functional>

namespace board {
class FareBoard;
}
namespace settings {
class SettingsModel;
}

namespace app {

struct Backlight {
    // The chosen backlight button: 0 OFF, 1 ON1, 2 ON2, -1 none.
    std::function<int()> mode = [] { return 0; };
    // Option4_Click: the mode's picture and label colour on the board.
    std::function<void(int)> apply = [](int) {};

    // The routine for the mode in force; with no button chosen it runs for ON2.
    void reapply() const;
};

void SetProp(board::FareBoard &board, const settings::SettingsModel &model, const Backlight &backlight);

} // namespace app
