#pragma once
// FileExists: whether a path names an existing file. The empty path and
// folders do not count; the test is as case-sensitive as the file system.

#include <QString>

namespace paths {

bool FileExists(const QString &path);

} // namespace paths
