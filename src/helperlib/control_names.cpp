/*
 * Joins the parts without padding: "Key" and 7 give "Key_7".
 */
#include "helperlib/control_names.h"

namespace helperlib {

QString indexed(const char *name, int i)
{
    return QLatin1String(name) + u'_' + QString::number(i);
}

} // namespace helperlib
