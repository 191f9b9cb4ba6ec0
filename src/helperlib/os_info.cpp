/*
 * Takes the name from Qt at every call and caches nothing.
 */
#include "helperlib/os_info.h"

#include <QSysInfo>

namespace helperlib {

QString GetOsInfo()
{
    return QSysInfo::prettyProductName();
}

} // namespace helperlib
