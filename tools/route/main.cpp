// mirune-route: route data files on the command line. Each subcommand lives
// in its own file; adding one is one line in the table below.

#include "command_line.h"
#include "subcommand.h"

#include "gtfs/import_command.h"

#include <QCoreApplication>

namespace {

using routetool::Subcommand;

const Subcommand kSubcommands[] = {
    {"new", "手で書く系統の CSV のひな形を作る", routetool::runNew},
    {"to-csv", "運賃データファイルを CSV にする", routetool::runToCsv},
    {"from-csv", "CSV から運賃データファイルを作る", routetool::runFromCsv},
    {"check", "運賃データファイルをボードと同じように読んで確かめる", routetool::runCheck},
    {"import-gtfs", "GTFS-JP の路線から運賃データと放送データを作る", gtfs::importGtfsMain},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return routetool::runSubcommands(QStringLiteral("mirune-route"), kSubcommands,
                                     QCoreApplication::arguments().mid(1));
}
