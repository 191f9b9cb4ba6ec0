#pragma once
// The board window's place on the screen as the settings file keeps it:
// left and top in twips (15 to the pixel).

#include <QtGlobal>

namespace board {

struct FormInfo {
    qint32 BoardLeft = 0;
    qint32 BoardTop = 0;
};

} // namespace board
