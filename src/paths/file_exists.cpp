/*
 * Tests for a regular file, following symbolic links to their target.
 */
#include "paths/file_exists.h"

#include <QFileInfo>

namespace paths {

bool FileExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace paths
