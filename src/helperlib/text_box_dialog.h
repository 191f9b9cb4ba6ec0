#pragma once
// A modal box that shows a text (several lines, read-only, selectable so it
// can be copied) with an OK button; the version box uses it.

#include <QString>

class QWidget;

namespace helperlib {

// Shows text modally over owner. mode is accepted for the callers' sake and
// does not change the box (every caller passes 1). Returns 1 when closed with
// OK, 0 when closed otherwise (Esc, the window's close button).
int Call_dlg110(QWidget *owner, int mode, const QString &text);

} // namespace helperlib
