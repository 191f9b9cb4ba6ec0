#pragma once
// Applying the options' look to the board: the ticket-number labels shown or
// hidden, numbered and coloured for the backlight mode in force, the colours
// of the fare and clock panels and the stop-name line's colours and fonts.
// The board picture of the mode is the backlight routine's business.

#include "settings/settings_records.h"

namespace controls {
class M_Degit;
}

namespace board {

class FareBoard;

// The three digit colours on a fare or clock panel.
void applyDigitColours(controls::M_Degit &panel, const settings::DegitInfo &d);

// The label colour of backlight mode 0 (OFF), 1 (ON1) or 2 (ON2); 0 for
// any other mode (no backlight button chosen).
settings::ColorRef seiriNumColor(const settings::PanelInfo &panel, int backlightMode);

// With a settings file every fare panel starts blank in the stored colours
// (its digit format is already the stored one); the clock panels take the
// colours and the stop-name line its colours and prefix.
void showStoredLook(FareBoard &board, const settings::Settings &stored);

// Every step of applying the options to the board except the backlight
// routine, which the caller runs last.
void applyLookSettings(FareBoard &board, const settings::Settings &s, int backlightMode);

} // namespace board
