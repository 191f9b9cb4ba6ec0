// mirune-sounds FOLDER: writes the demo route's sounds into FOLDER.
#include "demo_sounds.h"

#include "helperlib/file_writer.h"
#include "mirune_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Returns 0 on success, also after help or version, 2 for a wrong command line and 1 when the
// folder or a file cannot be written.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the demo route's sounds into FOLDER."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("Where the sounds go."));
    // parse() only reports failure, unlike process(), which would print and exit by itself, so the
    // messages and exit codes stay in this function.
    const bool parsed = parser.parse(app.arguments());
    // Help and version come before the argument count is checked, so they work without FOLDER.
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        std::printf("%s\n", qPrintable(mirune::versionText(QStringLiteral("mirune-sounds"))));
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (!parsed || args.size() != 1) {
        // After a successful parse errorText() is empty, and a wrong argument count prints the
        // usage line alone.
        std::fprintf(stderr, "%s%susage: mirune-sounds FOLDER\n", qPrintable(parser.errorText()),
                     parsed ? "" : "\n");
        return 2;
    }
    const QDir folder(args[0]);
    // Creates the folder itself with any missing parents, and also succeeds when it already
    // exists.
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "mirune-sounds: cannot create %s\n", qPrintable(args[0]));
        return 1;
    }
    for (const soundgen::DemoSound &sound : soundgen::demoSounds()) {
        const QString path = folder.filePath(sound.fileName);
        // A returned value is the reason for failure. The first one ends the run, leaving sounds
        // already written in place.
        if (const std::optional<QString> reason = helperlib::writeFileReplacing(path, sound.bytes)) {
            std::fprintf(stderr, "mirune-sounds: cannot write %s: %s\n", qPrintable(path), reason->toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
