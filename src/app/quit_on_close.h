#pragma once
// A window whose close goes through another one: closing it through the
// window manager asks the other window to close instead, so both ask the
// same question before the program ends.

class QWidget;

namespace app {

void closeThrough(QWidget &window, QWidget &asker);

} // namespace app
