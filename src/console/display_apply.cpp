#include "console/display_apply.h"

#include "console/board_view.h"
#include "controls/chimei_ctl.h"
#include "controls/seven_segment.h"

namespace console {

void applyDisplay(const fare::DisplayData &data, BoardView &board, PreviewBox &preview,
                  const PreviewDrawer &drawer)
{
    for (const fare::PanelWrite &write : data.writes)
        board.farePanel(write.panel)->setValue(write.value);
    preview.Cls();
    if (data.preview && drawer) {
        drawer(preview.image(), *data.preview);
        preview.Refresh();
    }
    // The panels and the preview are painted together with the name when
    // control returns to the event loop, so the board changes at one moment.
    controls::ChimeiCtl_DX *line = board.stopNameLine();
    line->setTsugiwaMode(data.nameTsugiwaMode);
    line->SetChimei(data.chimei);
    line->setTsugiwaMode(data.finalTsugiwaMode);
}

} // namespace console
