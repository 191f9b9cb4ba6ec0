#pragma once
// Whether a name given to a reader is a regular file, and why not. Opening a
// FIFO or a terminal for reading waits until someone writes to it, and a
// folder opens without error on some systems, so every reader asks first and
// refuses anything else with its cause.

#include <QFile>
#include <QString>

namespace helperlib {

struct RegularFileCheck {
    enum class Status {
        Regular,     // a regular file, after following symbolic links
        Missing,     // nothing there (or a dangling link, or a path through a non-folder)
        NotRegular,  // a folder, FIFO, device or socket
        Failed,      // cannot be looked at (no permission, a link loop, ...)
    };
    Status status = Status::Missing;
    QString reason;  // why it is not a regular file, in Japanese; empty when it is

    bool isRegular() const { return status == Status::Regular; }
};

RegularFileCheck checkRegularFile(const QString &path);

// Opens path read-only when it is a regular file. The kind is checked before
// the open and again on the open file, so a FIFO put in its place in between
// still never blocks.
RegularFileCheck openRegularFile(QFile &file, const QString &path);

} // namespace helperlib
