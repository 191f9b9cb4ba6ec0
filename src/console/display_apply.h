#pragma once
// Puts a computed display on the board: the panel writes in their order, the
// ticket preview cleared and, when asked for, drawn, and the stop name with
// its prefix mode.

#include "console/preview_box.h"
#include "fare/display_data.h"

namespace console {

class BoardView;

void applyDisplay(const fare::DisplayData &data, BoardView &board, PreviewBox &preview,
                  const PreviewDrawer &drawer);

} // namespace console
