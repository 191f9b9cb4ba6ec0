/*
 * Builds the path of the settings file from the executable's path, choosing the folder by whether
 * the executable's own folder can be written.
 */
#include "settings_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace settings {

QString settingsFileName(const QString &executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Only .exe is cut, in upper or lower case; other dots stay, so "tool.v2" gives "tool.v2.in4".
    if (name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".in4");
}

QString settingsFilePath(const QString &executablePath, bool executableFolderWritable, const QString &configFolder)
{
    const QString folder = executableFolderWritable
                               ? QFileInfo(executablePath).path()
                               : configFolder;
    // QDir puts a separator between only when the folder lacks one (a root).
    return QDir(folder).filePath(settingsFileName(executablePath));
}

QString settingsFilePath()
{
    const QString executable = QCoreApplication::applicationFilePath();
    // The inner path() yields the folder, so the outer QFileInfo asks about that folder and not
    // about the executable.
    const bool writable = QFileInfo(QFileInfo(executable).path()).isWritable();
    return settingsFilePath(executable, writable,
                            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace settings
