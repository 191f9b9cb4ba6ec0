/*
 * Formats a failure as message box text.
 */
#include "settings_failure.h"

namespace settings {

QString settingsFailureMessage(const SettingsFailure &failure)
{
    // The description goes in last, so a %1 inside it stays literal.
    return QStringLiteral("エラー Code:%1\r\n内容:%2").arg(failure.code).arg(failure.description);
}

} // namespace settings
