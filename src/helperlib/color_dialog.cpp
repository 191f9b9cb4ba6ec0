#include "helperlib/color_dialog.h"

#include "helperlib/colorref.h"
#include "helperlib/dialog_frame.h"

#include <QColorDialog>

#include <algorithm>

namespace helperlib {
namespace {

// Qt keeps the custom colours process-wide and shows QColorDialog::customCount()
// of them (16 on every platform Qt supports), one fewer than the table. The
// entries beyond that are never shown and so come back exactly as they went in.
int shownCustomColors()
{
    return std::min(QColorDialog::customCount(), CustomColorTableSize);
}

void loadCustomColors(const quint32 *table)
{
    for (int i = 0; i < shownCustomColors(); ++i)
        QColorDialog::setCustomColor(i, fromColorRef(table[i]));
}

void storeCustomColors(quint32 *table)
{
    for (int i = 0; i < shownCustomColors(); ++i)
        table[i] = toColorRef(QColorDialog::customColor(i));
}

} // namespace

int Vel3ChooseColor(QWidget *owner, quint32 &color, quint32 *customColors)
{
    if (customColors)
        loadCustomColors(customColors);
    QColorDialog dialog(fromColorRef(color), owner);
    dialog.setObjectName(QStringLiteral("ColorDialog"));
    dialog.setOptions(QColorDialog::DontUseNativeDialog);
    useFixedDialogFrame(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    color = toColorRef(dialog.selectedColor());
    if (customColors)
        storeCustomColors(customColors);
    return 1;
}

} // namespace helperlib
