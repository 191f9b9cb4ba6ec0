#pragma once
// For the startup benchmark: ends the program as soon as a window has painted
// for the first time, so a driver can time start-to-shown-board.

class QWidget;

namespace app {

// Quits the application from a zero timer after the first paint of window.
void quitAfterFirstPaint(QWidget &window);

} // namespace app
