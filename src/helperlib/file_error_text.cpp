/*
 * Maps errno values to fixed Japanese reasons, and picks the reason for a failed file operation
 * from a folder check, then errno, then Qt's own text.
 */
#include "helperlib/file_error_text.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace helperlib {

QString osErrorText(int error)
{
    switch (error) {
    case ENOENT: return QStringLiteral("ファイルやフォルダーがありません");
    case EACCES:
    case EPERM: return QStringLiteral("アクセスが許可されていません");
    case EISDIR: return QStringLiteral("フォルダーです");
    case ENOTDIR: return QStringLiteral("途中の名前がフォルダーではありません");
    case ENOSPC: return QStringLiteral("ディスクに空きがありません");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("ディスクの使用量の上限を超えます");
#endif
    case EROFS: return QStringLiteral("読み取り専用の場所です");
    case EEXIST: return QStringLiteral("同じ名前のものがすでにあります");
    case ENAMETOOLONG: return QStringLiteral("名前が長すぎます");
    case EMFILE:
    case ENFILE: return QStringLiteral("開いているファイルが多すぎます");
    case EFBIG: return QStringLiteral("ファイルが大きすぎます");
    case EIO: return QStringLiteral("入出力エラーです");
    case EBUSY: return QStringLiteral("使用中です");
    case ELOOP: return QStringLiteral("シンボリックリンクが循環しています");
    case EINVAL: return QStringLiteral("この名前は使えません");
    default: return QStringLiteral("システムのエラー %1（%2）").arg(error).arg(QString::fromLocal8Bit(std::strerror(error)));
    }
}

QString fileErrorText(const QFileDevice &file)
{
    // Saved before anything else, because the folder check below makes system calls that can
    // overwrite errno.
    const int error = errno;
    if (QFileInfo(file.fileName()).isDir())
        return osErrorText(EISDIR);
    // With errno at 0 or EINTR there is no useful system reason, so Qt's text for the file is the
    // fallback. This is why a stale errno from before the operation would give a wrong reason.
    if (error != 0 && error != EINTR)
        return osErrorText(error);
    return file.errorString();
}

} // namespace helperlib
