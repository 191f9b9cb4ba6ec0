/*
 * Carries stored colours, fonts and label settings over to the board's controls, by two routes.
 * showStoredLook blanks the fare panels and sets part of the stop-name line; applyLookSettings
 * handles the labels and the complete line and leaves panel values alone. Both colour the fare and
 * clock panels through applyDigitColours, and both dereference the board's accessors unchecked, so
 * their loops must stay within 1..70 and 0..1.
 */
#include "board/look_settings.h"

#include "board/fare_board.h"
#include "board/seiriken_numbering.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"

#include <QLabel>

namespace board {

namespace {

void applyStopNameLook(controls::ChimeiCtl_DX &line, const settings::ChimeiInfo &c)
{
    line.setBackColor(c.ChimeiBackColor);
    line.setForeColor(c.ChimeiForeColor);
    line.setFontMode(c.ChimeiFontMode);
    line.setFontBold(c.ChimeiFontBold == settings::CheckOn);
    line.setTsugiwaMode(c.TsugiwaMode);
    line.setTsugiwaColor(c.TsugiwaColor);
    line.setTsugiwaFontMode(c.TsugiwaFontMode);
    line.setTsugiwaBold(c.TsugiwaBold == settings::CheckOn);
}

} // namespace

void applyDigitColours(controls::M_Degit &panel, const settings::DegitInfo &d)
{
    panel.setBackColor(d.DegitBackColor);
    panel.setBaseForeColor(d.DegitUnlitColor);
    panel.setDegitForeColor(d.DegitLitColor);
}

void showStoredLook(FareBoard &board, const settings::Settings &stored)
{
    for (int k = 1; k <= settings::PanelCount; ++k) {
        controls::M_Degit &panel = *board.farePanel(k);
        applyDigitColours(panel, stored.degitInfo);
        panel.setValue(QStringLiteral(" "));
    }
    // The clock panels get colours only; unlike the fare panels their value is not blanked.
    for (int i = 0; i < 2; ++i)
        applyDigitColours(*board.timePanel(i), stored.degitInfo);
    controls::ChimeiCtl_DX &line = *board.stopNameLine();
    const settings::ChimeiInfo &c = stored.chimeiInfo;
    // The name's own font mode and boldness are not touched here; applyStopNameLook sets them.
    line.setBackColor(c.ChimeiBackColor);
    line.setForeColor(c.ChimeiForeColor);
    line.setTsugiwaMode(c.TsugiwaMode);
    line.setTsugiwaColor(c.TsugiwaColor);
    line.setTsugiwaBold(c.TsugiwaBold != 0);
    line.setTsugiwaFontMode(c.TsugiwaFontMode);
}

settings::ColorRef seiriNumColor(const settings::PanelInfo &panel, int backlightMode)
{
    switch (backlightMode) {
    case 0:
        return panel.SeiriNumColorOff;
    case 1:
        return panel.SeiriNumColorOn1;
    case 2:
        return panel.SeiriNumColorOn2;
    default:
        // As a COLORREF 0 is black, so with mode -1 applyLookSettings turns the labels black
        // instead of keeping their last colour.
        return 0;
    }
}

void applyLookSettings(FareBoard &board, const settings::Settings &s, int backlightMode)
{
    const settings::PanelInfo &panel = s.panelInfo;
    // Starts at 1 to pass over the hidden spare label 0. Any value other than CheckOff shows the
    // labels.
    for (int k = 1; k <= SeiriLabelCount; ++k)
        board.seiriNumLabel(k)->setVisible(panel.UseSeiriNum != settings::CheckOff);
    // Runs even when the labels are hidden, so their texts are right once they are shown. Style -1
    // keeps the old texts, yet the colour below is still applied.
    board.SeirikenNumSet(panel.SeiriNumStyle, panel.SeiriNumZeroPad);
    board.setSeiriNumColor(seiriNumColor(panel, backlightMode));
    for (int k = 1; k <= SeiriLabelCount; ++k)
        applyDigitColours(*board.farePanel(k), s.degitInfo);
    for (int i = 0; i < 2; ++i)
        applyDigitColours(*board.timePanel(i), s.degitInfo);
    applyStopNameLook(*board.stopNameLine(), s.chimeiInfo);
}

} // namespace board
