#pragma once
// A character device for the tests of writers that must refuse one. Run as
// root, a writer that wrongly replaced /dev/null would replace the machine's
// own; so root gets a null device of its own in the test's folder. Other
// users cannot replace /dev/null and use it as it is.

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

// Empty when no device could be made (the caller skips).
inline QString nullDeviceIn(const QString &folder)
{
    if (::geteuid() != 0)
        return QStringLiteral("/dev/null");
    const QString node = folder + QStringLiteral("/null-device");
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        return QString();
    return node;
}

} // namespace testsupport
