// mirune-settings: the settings file on the command line, for people who
// want to see or edit what the board keeps.

#include "settings_tool.h"

#include "subcommand.h"

#include <QCoreApplication>

namespace {

const routetool::Subcommand kSubcommands[] = {
    {"dump", "設定ファイルの値をすべて名前と値で表示する", settingstool::runDump},
    {"check", "ミルネ盤が設定ファイルを読み込めるか、どこで止まるかを確かめる", settingstool::runCheck},
    {"to-json", "設定ファイルを JSON にする", settingstool::runToJson},
    {"from-json", "JSON から設定ファイルを作る", settingstool::runFromJson},
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    return routetool::runSubcommands(QStringLiteral("mirune-settings"), kSubcommands,
                                     QCoreApplication::arguments().mid(1));
}
