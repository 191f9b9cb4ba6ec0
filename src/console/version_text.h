#pragma once
// The text of the version box.

#include <QString>

namespace console {

// "機種：" and the model (the executable's name), "バージョン：4.0.0  ServiceRelease 1"
// with Mirune's own version beside it ("  （Mirune 0.1.0）"), an empty line and
// the two credit lines, the last ending with year; every line ends with CR LF.
QString versionText(const QString &model, int year);

} // namespace console
