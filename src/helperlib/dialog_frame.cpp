/*
 * Sets the window flags and fixes the size: through the layout, which follows the contents, or
 * else at the current size hint.
 */
#include "helperlib/dialog_frame.h"

#include <QDialog>
#include <QLayout>

namespace helperlib {

void useFixedDialogFrame(QDialog &dialog)
{
    // Hides a window already on screen, so this belongs before exec.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    dialog.setSizeGripEnabled(false);
    if (QLayout *layout = dialog.layout())
        layout->setSizeConstraint(QLayout::SetFixedSize);
    else
        dialog.setFixedSize(dialog.sizeHint());
}

} // namespace helperlib
