// mirune-route: route data files on the command line. Each subcommand lives
// in its own file; adding one is one line in the table below.

#include "command_line.h"
#include "subcommand.h"

#include "gtfs/import_command.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

using routetool::Subcommand;

const Subcommand kSubcommands[] = {
    {"to-csv", "運賃データファイルを CSV にする", routetool::runToCsv},
    {"from-csv", "CSV から運賃データファイルを作る", routetool::runFromCsv},
    {"check", "運賃データファイルをボードと同じように読んで確かめる", routetool::runCheck},
    {"import-gtfs", "GTFS-JP の路線から運賃データと放送データを作る", gtfs::importGtfsMain},
};

QString overview()
{
    QString text = QStringLiteral("使い方: mirune-route <サブコマンド> [引数...]\n\nサブコマンド:\n");
    qsizetype width = 0;
    for (const Subcommand &command : kSubcommands)
        width = std::max(width, qsizetype(std::strlen(command.name)));
    for (const Subcommand &command : kSubcommands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -int(width)).arg(QString::fromUtf8(command.summary));
    return text + QStringLiteral("\n各サブコマンドの説明は mirune-route <サブコマンド> --help で表示します。\n\n")
        + routetool::exitCodeHelp();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        routetool::printErr(overview());
        return routetool::kExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
        routetool::printOut(overview());
        return routetool::kExitOk;
    }
    for (const Subcommand &command : kSubcommands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    routetool::printErr(QStringLiteral("mirune-route: 知らないサブコマンド %1 です。\n\n").arg(name) + overview());
    return routetool::kExitUsage;
}
