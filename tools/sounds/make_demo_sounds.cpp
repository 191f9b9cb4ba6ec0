// mirune-sounds FOLDER: writes the demo route's sounds into FOLDER.
#include "demo_sounds.h"

#include "helperlib/file_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: mirune-sounds FOLDER\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "mirune-sounds: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    for (const soundgen::DemoSound &sound : soundgen::demoSounds()) {
        const QString path = folder.filePath(sound.fileName);
        if (const std::optional<QString> reason = helperlib::writeFileReplacing(path, sound.bytes)) {
            std::fprintf(stderr, "mirune-sounds: cannot write %s: %s\n", qPrintable(path), reason->toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
