#pragma once
// The one way this project replaces a file. The new contents go to a
// temporary file beside the target (QSaveFile); every write, the flush of
// Qt's buffer and the final rename are checked, and only a complete file
// takes the old one's place, with the old one's permissions. On any failure
// the old file stays as it was, the temporary file is removed, and
// errorText() says why in Japanese.
//
// Refused before anything is written:
//   - a target that exists and is not a regular file (a device such as
//     /dev/null, a FIFO, a folder): replacing it would put a plain file where
//     the system's device was;
//   - a target that is read-only (its owner may not write it), even for root,
//     who could otherwise replace it.
//
//     helperlib::FileWriter out(path);
//     if (!out.write(bytes) || !out.commit()) fail(out.errorText());

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <optional>

namespace helperlib {

class FileWriter {
public:
    explicit FileWriter(const QString &path);
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    // Appends bytes to the temporary file, creating it on the first call.
    // False when the target is refused or the write fails; later calls then
    // fail too and commit() does nothing.
    bool write(const QByteArray &bytes);
    // Flushes, syncs and renames the temporary file over the target. Nothing
    // written yet gives an empty file.
    bool commit();

    QString path() const { return path_; }
    QString errorText() const { return error_; }

private:
    bool start();
    bool fail(const QString &reason);

    QString path_;
    QSaveFile file_;
    bool started_ = false;
    bool failed_ = false;
    QString error_;
};

// The whole write in one call: nothing when the file was replaced, else why not.
std::optional<QString> writeFileReplacing(const QString &path, const QByteArray &bytes);

// Why path may not be replaced (see above), or nothing when it may: it is
// absent, or a regular file its owner may write.
std::optional<QString> refusedOutput(const QString &path);

} // namespace helperlib
