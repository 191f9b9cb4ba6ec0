#pragma once
// The objectName of an element of a control array: Name(i) is "Name_i", so
// tests, tools and the settings binding find each control by one name.

#include <QString>

namespace helperlib {

QString indexed(const char *name, int i);

} // namespace helperlib
