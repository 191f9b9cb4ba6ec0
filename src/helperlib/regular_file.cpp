/*
 * Classifies a path by what the system reports about it, and opens it only when it is a regular
 * file. On Unix, stat modes and errno values become a status and a reason through fromMode and
 * fromError, which both the check and the open use. The open tests the kind again on its own
 * descriptor, since the path may name something else by then. Other systems ask QFileInfo, and
 * only before the open.
 */
#include "helperlib/regular_file.h"

#include "helperlib/file_error_text.h"

#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace helperlib {
namespace {

using Status = RegularFileCheck::Status;

#ifdef Q_OS_UNIX
RegularFileCheck fromMode(mode_t mode)
{
    if (S_ISREG(mode))
        return {Status::Regular, {}};
    if (S_ISDIR(mode))
        return {Status::NotRegular, osErrorText(EISDIR)};
    if (S_ISFIFO(mode))
        return {Status::NotRegular, QStringLiteral("名前付きパイプ（FIFO）でファイルではありません")};
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return {Status::NotRegular, QStringLiteral("デバイスでファイルではありません")};
    if (S_ISSOCK(mode))
        return {Status::NotRegular, QStringLiteral("ソケットでファイルではありません")};
    return {Status::NotRegular, QStringLiteral("通常のファイルではありません")};
}

RegularFileCheck fromError(int error)
{
    // ENOTDIR means a file stands where a folder was needed, as in a.txt/b, so it counts as
    // nothing there and shares ENOENT's text.
    if (error == ENOENT || error == ENOTDIR)
        return {Status::Missing, osErrorText(ENOENT)};
    return {Status::Failed, osErrorText(error)};
}
#endif

} // namespace

RegularFileCheck checkRegularFile(const QString &path)
{
    if (path.isEmpty())
        return {Status::Missing, QStringLiteral("ファイル名が空です")};
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return fromError(errno);
    return fromMode(st.st_mode);
#else
    const QFileInfo info(path);
    if (!info.exists())
        return {Status::Missing, osErrorText(ENOENT)};
    if (info.isDir())
        return {Status::NotRegular, osErrorText(EISDIR)};
    if (!info.isFile())
        return {Status::NotRegular, QStringLiteral("通常のファイルではありません")};
    return {Status::Regular, {}};
#endif
}

RegularFileCheck openRegularFile(QFile &file, const QString &path)
{
    RegularFileCheck check = checkRegularFile(path);
    if (!check.isRegular())
        return check;
#ifdef Q_OS_UNIX
    // O_NONBLOCK: a FIFO swapped in since the check opens at once instead of
    // waiting for a writer, and fstat then refuses it.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fromError(errno);
    // Zeroed, so when fstat itself fails the mode is 0 and fromMode falls through to its general
    // last text.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const RegularFileCheck changed = fromMode(st.st_mode);
        ::close(fd);
        return changed;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Once this succeeds, file owns the descriptor and closes it; until then every way out has to
    // close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {Status::Failed, file.errorString()};
    }
    return check;
#else
    errno = 0;
    file.setFileName(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Status::Failed, fileErrorText(file)};
    return check;
#endif
}

} // namespace helperlib
