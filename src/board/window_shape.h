#pragma once
// The board's outline: a rectangle whose corners are rounded by an ellipse of
// the given size, the shape a window-region call of the classic desktop gives
// a borderless window.

#include <QRegion>
#include <QSize>

namespace board {

// Covers (0, 0) to (size.width() - 1, size.height() - 1), minus at each corner
// the pixels that lie outside the corner ellipse of ellipseWidth x
// ellipseHeight pixels. An ellipse narrower or lower than 2 pixels rounds
// nothing, as with the desktop call.
QRegion roundRectRegion(QSize size, int ellipseWidth, int ellipseHeight);

} // namespace board
