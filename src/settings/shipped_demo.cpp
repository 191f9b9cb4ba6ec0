#include "settings/shipped_demo.h"

#include <QFileInfo>

namespace settings {

namespace {

void useSound(QString &field, const paths::FileLocations &where, const char *fileName)
{
    const QString file = where.dataFile(paths::DataKind::Sounds, QString::fromLatin1(fileName));
    if (QFileInfo(file).isFile())
        field = file;
}

} // namespace

Settings withShippedDemo(Settings settings, const paths::FileLocations &where)
{
    settings.folderInfo.FareDataFolder = where.dataFolder(paths::DataKind::DemoRoutes);
    settings.folderInfo.TapeDataFolder = where.dataFolder(paths::DataKind::DemoAnnouncements);

    SoundInfo &sound = settings.soundInfo;
    useSound(sound.RouteSetSound, where, "route_set.wav");
    useSound(sound.ResetSound, where, "key_click.wav");
    useSound(sound.StepSound, where, "step_chime.wav");
    // The demo routes mark in column 71 where lines meet (1), hospitals (2)
    // and the terminus (3).
    sound.StepSoundAlways = NotChosen;
    sound.StepSoundByColumn = Chosen;
    sound.StepSoundColumn = 70;
    useSound(sound.StepSound1, where, "step_chime.wav");
    useSound(sound.StepSound2, where, "pre_announce.wav");
    useSound(sound.StepSound3, where, "jingle.mid");
    // The demo announcements flag the texts that the chime goes before.
    sound.TapeSoundAlways = NotChosen;
    sound.TapeSoundByFlag = Chosen;
    for (QString *tape : {&sound.TapeSound, &sound.TapeSound1, &sound.TapeSound2, &sound.TapeSound3})
        useSound(*tape, where, "pre_announce.wav");

    // The plain numbered ticket in the preview.
    const QString plugin = where.dataFile(paths::DataKind::Plugins, QStringLiteral("seiriken_plain.4SP"));
    if (QFileInfo(plugin).isFile()) {
        settings.seiriPrevInfo.UseSeiriPrev = CheckOn;
        settings.seiriPrevInfo.SeiriPlgPath = plugin;
    }
    return settings;
}

} // namespace settings
