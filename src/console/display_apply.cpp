#include "console/display_apply.h"

#include "console/board_view.h"

namespace console {

void applyDisplay(const fare::DisplayData &data, BoardView &board, PreviewBox &preview,
                  const PreviewDrawer &drawer)
{
    preview.Cls();
    if (data.preview && drawer) {
        drawer(preview.image(), *data.preview);
        preview.Refresh();
    }
    // The preview is painted together with the board when control returns to
    // the event loop, which writing the name may do.
    board.showDisplay(data);
}

} // namespace console
