#pragma once
// Where each kind of file lives. The same program runs from the build tree,
// from an unpacked copy and from an installed prefix; this is the one place
// that decides where it finds its shipped data and where it keeps the
// settings file, so every part agrees.
//
//   build tree  <build>/bin/mirune      data in <build>/bin/<folder>
//   installed   <prefix>/bin/mirune     data in <prefix>/share/mirune/<folder>
//
// The settings file <executable base name>.in4 lives next to the executable
// while that folder is writable and the program is not installed; otherwise
// in the per-user configuration folder (~/.config/mirune on Linux), under the
// same name.

#include <QString>

#include <span>

namespace paths {

// The kinds of shipped data, each in its own folder under the data folder.
enum class DataKind {
    Sounds,             // the demo route's wave and MIDI sounds
    DemoRoutes,         // the demo route files <route>.hy3
    DemoAnnouncements,  // the demo announcement files <route>tp.csv, with the routes
    Plugins,            // the numbered-ticket plug-ins *.4SP
    Voices,             // the speech synthesiser's voices *.htsvoice, a folder per voice
};

std::span<const DataKind> allDataKinds();

// The folder of a kind relative to the data folder ("sounds", "demo", ...).
QString dataSubfolder(DataKind kind);

// What the kind holds, in the words of the README's table of files.
QString dataDescription(DataKind kind);

// The data folder of an installed program relative to its executable's
// folder ("../share/mirune"); the install rules use the same layout.
QString installedDataFromExecutable();

// A folder this program may write to: the user may write it, and its owner
// has not made it read-only (which holds even for root, who may write
// anywhere).
bool isWritableFolder(const QString &folder);

class FileLocations {
public:
    // executableFile: the running program's path; userConfigFolder: the
    // per-user configuration folder for its settings.
    FileLocations(const QString &executableFile, const QString &userConfigFolder);

    // True when the executable sits in an installed prefix, that is when
    // ../share/mirune exists next to its folder.
    bool isInstalled() const { return installed_; }
    QString executableFolder() const { return executableFolder_; }
    QString dataFolder() const { return dataFolder_; }
    QString dataFolder(DataKind kind) const;
    QString dataFile(DataKind kind, const QString &fileName) const;

    QString settingsFileName() const { return settingsFileName_; }
    // The one settings file, read at start and written at the end. Its folder
    // may not exist yet; createSettingsFolder() makes it before a save.
    QString settingsFile() const { return settingsFile_; }
    // The file a start reads: the settings file, except while the per-user
    // one does not exist yet and a settings file lies beside the executable
    // (a copy that ran there before its folder became read-only, or one an
    // administrator put there); the first save then writes the per-user file.
    QString settingsFileToRead() const;
    bool settingsInUserFolder() const { return settingsInUserFolder_; }
    bool createSettingsFolder() const;

private:
    QString executableFolder_;
    QString dataFolder_;
    QString settingsFileName_;
    QString settingsFile_;
    bool installed_ = false;
    bool settingsInUserFolder_ = false;
};

// Where the speech synthesiser's voices are looked for: the shipped voices
// folder of locations, then the user's own (<data folder>/mirune/voices,
// ~/.local/share/mirune/voices on Linux) for voices the user adds.
QStringList voiceFolders(const FileLocations &locations);

// The locations of the running program: its executable and the per-user
// configuration folder of the application name (QCoreApplication must exist
// and its application name be set).
FileLocations programLocations();

} // namespace paths
