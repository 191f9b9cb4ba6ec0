#pragma once
// Why a file could not be opened, read or written, in Japanese: Qt's own
// texts come from the C library in English and would sit inside Japanese
// sentences.

#include <QFileDevice>
#include <QString>

namespace helperlib {

// The reason for the operating-system error number `error` (an errno value),
// e.g. "ファイルやフォルダーがありません". Numbers without a text of their own
// give the system's text with the number.
QString osErrorText(int error);

// The reason the last operation on file failed. Call it right after the
// failure (and clear errno before the operation): the reason is read from
// errno, which the next call may change. A folder opened as a file, which
// leaves errno alone, is said as such.
QString fileErrorText(const QFileDevice &file);

} // namespace helperlib
