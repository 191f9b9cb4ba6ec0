#pragma once
// The built-in panel picture: the artwork of the board behind the panels,
// drawn here at startup so the program carries no image file of its own.

#include <QImage>

namespace board {

// 599 x 410 pixels: a dark board with a recess for the stop-name line, a band
// per row of ten panels with a slot under each fare panel and room above it for
// the ticket-number label.
QImage builtInPanelPicture();

} // namespace board
