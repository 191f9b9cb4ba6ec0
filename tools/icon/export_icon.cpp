// mirune-icon FOLDER NAME SIZE...: writes the program's icon, drawn in code,
// as FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size, the layout of the
// desktop's hicolor icon theme.
#include "app/app_icon.h"

#include "mirune_version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

// Sizes are handled one at a time, each checked and written before the next is looked at, so icons
// already written stay on disk when a later size is refused. The exit code is 2 for a bad command
// line or size and 1 for a folder or file that cannot be written.
int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the program's icon into FOLDER/<SIZE>x<SIZE>/apps/NAME.png."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOptions({help, version});
    parser.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("The icon theme's folder."));
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The icon's name."));
    parser.addPositionalArgument(QStringLiteral("SIZE"), QStringLiteral("The sizes, in pixels."), QStringLiteral("SIZE..."));
    // parse() only reports failure, where process() would print and exit by itself; the messages
    // and exit codes are therefore chosen below.
    const bool parsed = parser.parse(QCoreApplication::arguments());
    if (parsed && parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parsed && parser.isSet(version)) {
        std::printf("%s\n", qPrintable(mirune::versionText(QStringLiteral("mirune-icon"))));
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    // With too few arguments errorText() is empty and the usage line stands alone; after a failed
    // parse the error comes first, on its own line.
    if (!parsed || args.size() < 3) {
        std::fprintf(stderr, "%s%susage: mirune-icon FOLDER NAME SIZE...\n", qPrintable(parser.errorText()),
                     parsed ? "" : "\n");
        return 2;
    }
    for (const QString &sizeText : args.mid(2)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        // toInt() clears ok for text such as "48px" and for numbers too large for an int.
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "mirune-icon: not an icon size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[0]).arg(size);
        const QString file = folder + u'/' + args[1] + QStringLiteral(".png");
        // mkpath() also succeeds when the folder exists. If it fails, nothing is drawn or saved.
        if (!QDir().mkpath(folder) || !app::appIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "mirune-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
