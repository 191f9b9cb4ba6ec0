#pragma once
// The name of the running operating system, as the user would recognise it.

#include <QString>

namespace helperlib {

// For example "Debian GNU/Linux 12 (bookworm)" or "Windows 10 Version 22H2".
QString GetOsInfo();

} // namespace helperlib
