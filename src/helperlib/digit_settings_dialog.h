#pragma once
// The digit settings dialog of a seven-segment panel: how zeros are shown,
// how many cells the value moves left, and how many cells are filled with
// leading zeros.

#include <QtGlobal>

class QWidget;

namespace helperlib {

// Shows the dialog modally over owner for a panel of keta cells, starting
// from zeroMode, shift and fillZero. Returns 1 when the user confirms, 0 when
// they cancel. The three values always come back: the chosen ones on OK, the
// ones passed in on Cancel. A zero mode outside 0..3 shows as 0, a shift or
// zero fill outside 0..keta-1 or 0..keta shows clamped; only a confirmed
// dialog returns what was shown.
int Call_dlg100(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero);

} // namespace helperlib
