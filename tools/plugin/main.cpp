// mirune-plugin: numbered-ticket plug-ins (*.4SP) on the command line.

#include "plugin_commands.h"

#include "subcommand.h"

#include <QGuiApplication>

namespace {

const routetool::Subcommand kSubcommands[] = {
    {"check", "プラグインを読んで、PlgInfo の値か、守っていない決まりをすべて表示する", plugintool::runCheck},
    {"render", "プラグインで整理券を描いて画像ファイルにする", plugintool::runRender},
};

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen: the tool runs where there is none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return routetool::runSubcommands(QStringLiteral("mirune-plugin"), kSubcommands,
                                     QCoreApplication::arguments().mid(1));
}
