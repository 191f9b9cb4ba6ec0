// mirune-icon FOLDER NAME SIZE...: writes the program's icon, drawn in code,
// as FOLDER/<SIZE>x<SIZE>/apps/NAME.png for each size, the layout of the
// desktop's hicolor icon theme.
#include "app/app_icon.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: mirune-icon FOLDER NAME SIZE...\n");
        return 2;
    }
    for (const QString &sizeText : args.mid(3)) {
        bool ok = false;
        const int size = sizeText.toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::fprintf(stderr, "mirune-icon: not an icon size: %s\n", qPrintable(sizeText));
            return 2;
        }
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(args[1]).arg(size);
        const QString file = folder + u'/' + args[2] + QStringLiteral(".png");
        if (!QDir().mkpath(folder) || !app::appIconImage(size).save(file, "PNG")) {
            std::fprintf(stderr, "mirune-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
