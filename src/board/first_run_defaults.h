#pragma once
// What the board and the options hold before any settings file is read: the
// ticket-number labels shown and coloured per backlight mode, the built-in
// picture for all three modes, and the options applied to the board.

#include <functional>

namespace settings {
class SettingsModel;
}

namespace board {

class FareBoard;

// Runs once per start, before the board is shown and before the settings
// file is read. SetProp applies the options to the board; it runs last.
void FirstRunDefaults(FareBoard &board, settings::SettingsModel &model, const std::function<void()> &SetProp);

} // namespace board
