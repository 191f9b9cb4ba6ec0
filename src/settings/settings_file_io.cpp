/*
 * Loads the settings file into a Settings value, saves one back, keeps a copy of a file that would
 * not load and clears leftover temporary files. Reading goes from readSettingsFile through
 * readSettingsBytes to the decoder, writing from writeSettingsFile through the encoder to
 * writeSettingsBytes; the byte-level functions know nothing of the layout. Failures come back as
 * values, and no state is kept between calls.
 */
#include "settings_file_io.h"

#include "helperlib/ascii_chars.h"
#include "helperlib/file_error_text.h"
#include "helperlib/file_writer.h"
#include "helperlib/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace settings {
namespace {

// One arg call fills all three placeholders, so a %2 inside a path stays as it is instead of being
// filled in turn.
SettingsFailure accessFailure(const QString &what, const QString &path, const QString &reason)
{
    return {SettingsErrorFileAccess, QStringLiteral("設定ファイル %1 を%2：%3").arg(QDir::toNativeSeparators(path), what, reason)};
}

bool ownedByThisUser(const QFileInfo &info)
{
#ifdef Q_OS_UNIX
    return info.ownerId() == ::geteuid();
#else
    Q_UNUSED(info);
    return true;
#endif
}

// QSaveFile's temporary name: the file's name, a dot and six letters or
// digits.
bool isSaveFileTemporaryOf(QStringView name, QStringView fileName)
{
    constexpr qsizetype Suffix = 6;
    // The length test comes first and keeps the index here and last() below within the name. For
    // "a.in4" a match has 5 + 1 + 6 = 12 characters, such as "a.in4.x7Kq2B".
    if (name.size() != fileName.size() + 1 + Suffix || !name.startsWith(fileName) || name[fileName.size()] != u'.')
        return false;
    const QStringView suffix = name.last(Suffix);
    return std::all_of(suffix.begin(), suffix.end(), helperlib::isAsciiLetterOrDigit);
}

} // namespace

std::optional<QByteArray> readSettingsBytes(const QString &path, qint64 limit, SettingsFailure *failure)
{
    QFile file;
    const helperlib::RegularFileCheck check = helperlib::openRegularFile(file, path);
    if (!check.isRegular()) {
        *failure = accessFailure(QStringLiteral("開けません"), path, check.reason);
        return std::nullopt;
    }
    // A call that succeeds need not reset errno, so it is cleared to keep an older error from
    // being mistaken for this one.
    errno = 0;
    QByteArray bytes = file.read(limit);
    if (file.error() != QFileDevice::NoError) {
        *failure = accessFailure(QStringLiteral("読めません"), path, helperlib::fileErrorText(file));
        return std::nullopt;
    }
    return bytes;
}

SettingsFileRead readSettingsFile(const QString &path, const Settings &inForce)
{
    SettingsFileRead read;
    // Only a missing file ends here without a failure; a folder, for one, goes on to
    // readSettingsBytes, which fills read.failure.
    if (helperlib::checkRegularFile(path).status == helperlib::RegularFileCheck::Status::Missing) {
        read.missing = true;
        return read;
    }
    // Nothing beyond the longest layout is ever part of the settings.
    const std::optional<QByteArray> bytes = readSettingsBytes(path, SettingsFileMaxBytes, &read.failure);
    if (!bytes)
        return read;
    bool complete = false;
    SettingsFileError error;
    // The result is kept whether or not the layout was complete, so a short file yields both
    // settings and a failure naming the field where it ended.
    read.settings = settingsFromBytes(*bytes, inForce, &complete, &error);
    if (!complete)
        read.failure = {SettingsErrorPastEnd,
                        error.description
                            + QStringLiteral("それより前の設定は読み込みました。%1 から後は今の設定のままです。").arg(error.field)};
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
    // Encoding finishes in memory before the disk is touched, so a text that is too long leaves
    // the old file in place.
    const std::optional<QByteArray> bytes = encodeSettingsFile(s, &error);
    if (!bytes)
        return SettingsFailure{SettingsErrorTextTooLong, error + QStringLiteral("設定ファイルは書き換えていません。")};
    return writeSettingsBytes(path, *bytes);
}

std::optional<QString> keepDamagedCopy(const QString &path, const QDateTime &now, QString *error)
{
    const helperlib::RegularFileCheck check = helperlib::checkRegularFile(path);
    if (!check.isRegular()) {
        *error = check.reason;
        return std::nullopt;
    }
    QString copy = path + QStringLiteral(".damaged");
    const QString dated = copy + now.toString(QStringLiteral("-yyyyMMdd-HHmmss"));
    // exists() follows links and is false for a dangling one, hence the second test. With .damaged
    // taken, n = 1 tries the dated name, n = 2 the dated name with -2, and so on until one is
    // free.
    for (int n = 1; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
        copy = n == 1 ? dated : dated + QStringLiteral("-%1").arg(n);
    QFile source(path);
    errno = 0;
    if (!source.copy(copy)) {
        *error = helperlib::fileErrorText(source);
        return std::nullopt;
    }
    return copy;
}

QStringList removeStaleSaveFiles(const QString &path, std::chrono::seconds minimumAge, const QDateTime &now)
{
    const QFileInfo target(path);
    QStringList removed;
    const QDir folder = target.absoluteDir();
    // The names are checked here rather than by a name filter, which Qt
    // would turn into a regular expression run on every entry of the folder.
    const QStringList candidates = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : candidates) {
        if (!isSaveFileTemporaryOf(name, target.fileName()))
            continue;
        const QFileInfo info(folder.filePath(name));
        // secsTo is negative for a file dated after now, so such a file is kept when minimumAge is
        // zero or more.
        if (!ownedByThisUser(info) || info.size() > SettingsFileMaxBytes
            || info.lastModified().secsTo(now) < minimumAge.count())
            continue;
        if (QFile::remove(info.filePath()))
            removed << info.filePath();
    }
    return removed;
}

} // namespace settings
