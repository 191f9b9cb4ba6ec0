#pragma once
// The program's icon, drawn in code so that no artwork file has to ship:
// a small fare board with a lit stop-name line and rows of fare panels.

#include <QIcon>
#include <QImage>

namespace app {

QIcon appIcon();

// The icon drawn at size x size pixels, also for the desktop's icon theme.
QImage appIconImage(int size);

} // namespace app
