#pragma once
// The frame of the helper library's dialogs: a fixed size and a title bar
// with only the close button, like the dialogs they stand in for.

class QDialog;

namespace helperlib {

// Call once the dialog's contents are in place: it is fixed at the size its
// contents ask for.
void useFixedDialogFrame(QDialog &dialog);

} // namespace helperlib
