#pragma once
// What page 5 shows of a ticket plug-in: the property lines of List1 and
// the caption of the fixed date, as plain text.

#include "helperlib/date_dialog.h"
#include "helperlib/ticket_plugin.h"

#include <QString>
#include <QStringList>

namespace options {

// The lines of List1 for what a plug-in reports: six, or ten when it prints
// barcodes.
QStringList plgInfoLines(const helperlib::PlgInfo &info);

// Label10's caption for a date the chooser returned: year, month and day as
// 2008/01/05.
QString pickedDateCaption(const helperlib::PickedDate &date);

} // namespace options
