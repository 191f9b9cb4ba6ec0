#pragma once
// Some window managers (openbox among them) offer a minimise button on every
// dialog whatever its hints say, and minimise a dialog together with the
// window it belongs to. A modal dialog minimised so would leave the board
// disabled with nothing on the screen to bring it back: while the dialog is
// shown, a minimise of the dialog or of its owner is undone.

class QWidget;

namespace app {

// For as long as both live; dialog is modal while shown, owner is the window
// it belongs to.
void undoMinimiseWhileShown(QWidget &dialog, QWidget &owner);

} // namespace app
