#pragma once
// The program's icon, drawn in code so that no artwork file has to ship:
// a small fare board with a lit stop-name line and rows of fare panels.

#include <QIcon>

namespace app {

QIcon appIcon();

} // namespace app
