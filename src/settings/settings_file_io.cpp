#include "settings_file_io.h"

#include "helperlib/file_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace settings {
namespace {

SettingsFailure accessFailure(const QString &what, const QString &path, const QString &reason)
{
    return {SettingsErrorFileAccess, QStringLiteral("設定ファイル %1 を%2：%3").arg(QDir::toNativeSeparators(path), what, reason)};
}

} // namespace

std::optional<QByteArray> readSettingsBytes(const QString &path, qint64 limit, SettingsFailure *failure)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *failure = accessFailure(QStringLiteral("開けません"), path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        *failure = accessFailure(QStringLiteral("読めません"), path, file.errorString());
        return std::nullopt;
    }
    return bytes;
}

SettingsFileRead readSettingsFile(const QString &path)
{
    SettingsFileRead read;
    if (path.isEmpty() || !QFileInfo(path).exists()) {
        read.missing = true;
        return read;
    }
    if (QFileInfo(path).isDir()) {
        read.failure = accessFailure(QStringLiteral("開けません"), path, QStringLiteral("フォルダーです"));
        return read;
    }
    // Nothing beyond the longest layout is ever part of the settings.
    const std::optional<QByteArray> bytes = readSettingsBytes(path, SettingsFileMaxBytes, &read.failure);
    if (!bytes)
        return read;
    SettingsFileError error;
    read.settings = decodeSettingsFile(*bytes, &error);
    if (!read.settings)
        read.failure = {SettingsErrorPastEnd, error.description + QStringLiteral("設定は何も読み込んでいません。")};
    return read;
}

std::optional<SettingsFailure> writeSettingsBytes(const QString &path, const QByteArray &bytes)
{
    if (const std::optional<QString> reason = helperlib::writeFileReplacing(path, bytes))
        return accessFailure(QStringLiteral("書き込めません"), path, *reason);
    return std::nullopt;
}

std::optional<SettingsFailure> writeSettingsFile(const QString &path, const Settings &s)
{
    QString error;
    const std::optional<QByteArray> bytes = encodeSettingsFile(s, &error);
    if (!bytes)
        return SettingsFailure{SettingsErrorTextTooLong, error + QStringLiteral("設定ファイルは書き換えていません。")};
    return writeSettingsBytes(path, *bytes);
}

} // namespace settings
