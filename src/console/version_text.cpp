/*
 * Puts the version box's text together from fixed numbers, Mirune's version and the caller's
 * values.
 */
#include "console/version_text.h"

#include "mirune_version.h"

namespace console {

namespace {

constexpr int kMajor = 4;
constexpr int kMinor = 0;
constexpr int kRevision = 0;

} // namespace

QString versionText(const QString &model, int year)
{
    const QString crlf = QStringLiteral("\r\n");
    // Each arg() fills only its own literal, so a "%1" in model stays as it is; year is
    // zero-padded to four digits, 987 giving 0987.
    return QStringLiteral("機種：") + model + crlf
           + QStringLiteral("バージョン：%1.%2.%3  ServiceRelease 1").arg(kMajor).arg(kMinor).arg(kRevision)
           + QStringLiteral("  （Mirune %1）").arg(QLatin1String(mirune::kVersion)) + crlf
           + crlf
           + QStringLiteral("配布：Mirune プロジェクト") + crlf
           + QStringLiteral("開発：Mirune の開発者たち %1").arg(year, 4, 10, QLatin1Char('0')) + crlf;
}

} // namespace console
