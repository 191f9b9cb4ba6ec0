#include "helperlib/file_writer.h"

#include "helperlib/file_error_text.h"
#include "helperlib/regular_file.h"

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace helperlib {
namespace {

// The permission bits of an existing target, to be given to its replacement.
// QSaveFile copies what QFileInfo reports for the current user, which for
// root includes write access to a 0444 file and turns it into 0644.
std::optional<unsigned> existingMode(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return unsigned(st.st_mode & 07777);
#else
    Q_UNUSED(path);
    return std::nullopt;
#endif
}

} // namespace

std::optional<QString> refusedOutput(const QString &path)
{
    const RegularFileCheck check = checkRegularFile(path);
    switch (check.status) {
    case RegularFileCheck::Status::Missing:
        return std::nullopt;
    case RegularFileCheck::Status::NotRegular:
    case RegularFileCheck::Status::Failed:
        return check.reason;
    case RegularFileCheck::Status::Regular:
        break;
    }
#ifdef Q_OS_UNIX
    if (const std::optional<unsigned> mode = existingMode(path); mode && !(*mode & S_IWUSR))
        return QStringLiteral("読み取り専用のファイルです");
#endif
    return std::nullopt;
}

FileWriter::FileWriter(const QString &path) : path_(path), file_(path) {}

bool FileWriter::fail(const QString &reason)
{
    failed_ = true;
    error_ = reason;
    file_.cancelWriting();
    return false;
}

bool FileWriter::start()
{
    started_ = true;
    if (const std::optional<QString> refused = refusedOutput(path_))
        return fail(*refused);
    const std::optional<unsigned> mode = existingMode(path_);
    errno = 0;
    if (!file_.open(QIODevice::WriteOnly))
        return fail(fileErrorText(file_));
#ifdef Q_OS_UNIX
    if (mode && ::fchmod(file_.handle(), mode_t(*mode)) != 0)
        return fail(osErrorText(errno));
#endif
    return true;
}

bool FileWriter::write(const QByteArray &bytes)
{
    if (failed_ || (!started_ && !start()))
        return false;
    errno = 0;
    // A short count is a failure as much as -1: a full disk takes part of
    // a large write.
    if (file_.write(bytes) != bytes.size())
        return fail(fileErrorText(file_));
    return true;
}

bool FileWriter::commit()
{
    if (failed_ || (!started_ && !start()))
        return false;
    // commit() flushes Qt's buffer but does not report a flush that failed
    // (everything under 16 KB sits there until then), so flush first.
    errno = 0;
    if (!file_.flush())
        return fail(fileErrorText(file_));
    errno = 0;
    if (!file_.commit()) {
        failed_ = true;
        error_ = fileErrorText(file_);
        return false;
    }
    return true;
}

std::optional<QString> writeFileReplacing(const QString &path, const QByteArray &bytes)
{
    FileWriter out(path);
    if (out.write(bytes) && out.commit())
        return std::nullopt;
    return out.errorText();
}

} // namespace helperlib
