/*
 * Works out the data folder and the settings file from the executable's path. The FileLocations
 * constructor looks at the disk once and keeps the result; the folder and file getters then just
 * join names, without checking that anything exists. settingsFileToRead is different and looks at
 * the disk at each call.
 */
#include "paths/file_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

namespace paths {

namespace {

// Kept by hand: a new DataKind must be added here as well as to the two switches below.
constexpr std::array kAllKinds{DataKind::Sounds, DataKind::DemoRoutes,
                               DataKind::DemoAnnouncements, DataKind::Plugins,
                               DataKind::Voices};

} // namespace

std::span<const DataKind> allDataKinds()
{
    return kAllKinds;
}

QString dataSubfolder(DataKind kind)
{
    // With no default label, compilers can warn when a kind is missing; the return after the
    // switch covers values outside the enum.
    switch (kind) {
    case DataKind::Sounds:
        return QStringLiteral("sounds");
    case DataKind::DemoRoutes:
    case DataKind::DemoAnnouncements:
        return QStringLiteral("demo");
    case DataKind::Plugins:
        return QStringLiteral("plugins");
    case DataKind::Voices:
        return QStringLiteral("voices");
    }
    return {};
}

QString dataDescription(DataKind kind)
{
    switch (kind) {
    case DataKind::Sounds:
        return QStringLiteral("demo sounds");
    case DataKind::DemoRoutes:
        return QStringLiteral("demo routes");
    case DataKind::DemoAnnouncements:
        return QStringLiteral("demo announcements");
    case DataKind::Plugins:
        return QStringLiteral("ticket plug-ins");
    case DataKind::Voices:
        return QStringLiteral("speech voices");
    }
    return {};
}

QString installedDataFromExecutable()
{
    // Set by the build from the install layout (bin and share/mirune).
    return QStringLiteral(MIRUNE_DATA_FROM_BIN);
}

bool isWritableFolder(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable() && info.permission(QFileDevice::WriteOwner);
}

FileLocations::FileLocations(const QString &executableFile, const QString &userConfigFolder)
{
    const QFileInfo exe(executableFile);
    executableFolder_ = exe.absolutePath();
    // cleanPath resolves the ".." in the text alone: /usr/bin with ../share/mirune gives
    // /usr/share/mirune.
    const QString installedData =
        QDir::cleanPath(executableFolder_ + u'/' + installedDataFromExecutable());
    // Must be settled first, as both the data folder and the settings folder depend on it.
    installed_ = QFileInfo(installedData).isDir();
    dataFolder_ = installed_ ? installedData : executableFolder_;

    // Only the last suffix is dropped: a.b.exe gives a.b.in4.
    settingsFileName_ = exe.completeBaseName() + QStringLiteral(".in4");
    settingsInUserFolder_ = installed_ || !isWritableFolder(executableFolder_);
    const QString settingsFolder =
        settingsInUserFolder_ ? QDir::cleanPath(userConfigFolder) : executableFolder_;
    settingsFile_ = settingsFolder + u'/' + settingsFileName_;
}

QString FileLocations::dataFolder(DataKind kind) const
{
    return dataFolder_ + u'/' + dataSubfolder(kind);
}

QString FileLocations::dataFile(DataKind kind, const QString &fileName) const
{
    return dataFolder(kind) + u'/' + fileName;
}

QString FileLocations::settingsFileToRead() const
{
    // exists() follows links and is false for a link whose target is absent. The isSymLink test
    // still counts such a link as the user's settings file, so the one beside the executable
    // doesn't take its place.
    if (!settingsInUserFolder_ || QFileInfo::exists(settingsFile_) || QFileInfo(settingsFile_).isSymLink())
        return settingsFile_;
    const QString beside = executableFolder_ + u'/' + settingsFileName_;
    return QFileInfo(beside).isFile() ? beside : settingsFile_;
}

bool FileLocations::createSettingsFolder() const
{
    // Also true when the folder is already there, so it can be called before each save.
    return QDir().mkpath(QFileInfo(settingsFile_).absolutePath());
}

QStringList voiceFolders(const FileLocations &locations)
{
    QStringList folders{locations.dataFolder(DataKind::Voices)};
    const QString user = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Qt returns an empty path when it can't determine the location; adding "/voices" to that
    // would name a folder at the root.
    if (!user.isEmpty())
        folders << user + QStringLiteral("/voices");
    return folders;
}

FileLocations programLocations()
{
    return FileLocations(QCoreApplication::applicationFilePath(),
                         QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
}

} // namespace paths
