#pragma once
// The start of the program: everything the board's load runs before the board
// is first shown, in the order the parts depend on; and its end.

#include <QString>

#include <functional>

namespace board {
class FareBoard;
}
namespace console {
class FrmCtl;
}
namespace settings {
class SettingsModel;
}
namespace sound {
class SoundPlayer;
}

namespace app {

// "ミルネ盤 - 型番:" and the executable's name: the caption follows the
// executable, as the settings file's name does.
QString boardCaption();

// Runs the startup steps on the board, the operation panel and the sound
// player and shows
// both; SetProp applies the options to the board (the last of the first-run
// defaults) and LoadSettingsFile reads the settings file, the last step
// before the board is shown.
void runStartup(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player,
                settings::SettingsModel &model,
                const std::function<void()> &SetProp, const std::function<void()> &LoadSettingsFile);

// The end of the program: the stop-name line cleared, the shape let go, the
// sound channels closed, the voice engine released.
void runShutdown(board::FareBoard &board, console::FrmCtl &panel, sound::SoundPlayer &player);

} // namespace app
