#pragma once
// Helpers of the install tests: running a command to its end, and listing a
// folder's files, so an installed tree can be compared with the build tree.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace install {

struct CommandRun {
    int exitCode = -1;
    QString output;  // standard output and error together
};

// Runs program to its end (at most timeoutMs) in workDir.
CommandRun runCommand(const QString &program, const QStringList &args, const QString &workDir = {},
                      int timeoutMs = 120000);

// The files under folder, relative to it, sorted.
QStringList filesUnder(const QString &folder);

// The value of key in a desktop entry's [Desktop Entry] group.
QString desktopEntryValue(const QString &desktopFile, const QString &key);

} // namespace install
