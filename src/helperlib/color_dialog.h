#pragma once
// The colour chooser with its table of custom colours. Colours are COLORREF
// values (0x00BBGGRR, see colorref.h).

#include <QtGlobal>

class QWidget;

namespace helperlib {

// Number of entries of the custom colour table the callers keep.
inline constexpr int CustomColorTableSize = 17;

// Shows the colour chooser modally over owner, starting at color, with the
// custom colours of customColors (CustomColorTableSize entries, or nullptr
// for none). Returns 1 when the user chose a colour: color receives it and
// customColors the custom colours as the dialog left them. Returns 0 on
// Cancel and changes neither.
int Vel3ChooseColor(QWidget *owner, quint32 &color, quint32 *customColors);

} // namespace helperlib
