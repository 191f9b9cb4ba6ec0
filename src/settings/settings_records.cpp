/*
 * Copies the default record and overwrites the fixed date and the panel's two coordinates; other
 * fields keep their member initialisers.
 */
#include "settings_records.h"

namespace settings {

Settings firstRunSettings(const QDate &today, QPoint operationPanelTopLeft)
{
    Settings s;
    s.seiriPrevInfo.FixedDate = fixedDateText(today);
    s.ctrlDataInfo.CtlLeft = operationPanelTopLeft.x();
    s.ctrlDataInfo.CtlTop = operationPanelTopLeft.y();
    return s;
}

QString fixedDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

} // namespace settings
