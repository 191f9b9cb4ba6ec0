/*
 * Puts starting values into the model and the board before calling SetProp, which therefore finds
 * both already filled.
 */
#include "board/first_run_defaults.h"

#include "board/fare_board.h"
#include "settings/settings_model.h"

namespace board {

void FirstRunDefaults(FareBoard &board, settings::SettingsModel &model, const std::function<void()> &SetProp)
{
    // The whole record is read, altered and written back, so fields not named here keep their
    // values.
    settings::PanelInfo panel = model.panelInfo();
    panel.UseSeiriNum = settings::CheckOn;
    panel.SeiriNumColorOff = 0xFFFFFF;
    panel.SeiriNumColorOn1 = 0xC0FFC0;
    panel.SeiriNumColorOn2 = 0xC0FFC0;
    model.setPanelInfo(panel);
    board.setPicture(board.imgRes(0));
    board.setImgRes(1, board.imgRes(0));
    board.setImgRes(2, board.imgRes(0));
    SetProp();
}

} // namespace board
