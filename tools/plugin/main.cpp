// mirune-plugin: numbered-ticket plug-ins (*.4SP) on the command line.

#include "plugin_commands.h"

#include "command_line.h"
#include "subcommand.h"

#include <QGuiApplication>

namespace {

struct Command {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

const Command kCommands[] = {
    {"check", "プラグインを読んで、PlgInfo の値か、守っていない決まりをすべて表示する", plugintool::runCheck},
    {"render", "プラグインで整理券を描いて画像ファイルにする", plugintool::runRender},
};

QString overview()
{
    QString text = QStringLiteral("使い方: mirune-plugin <サブコマンド> [引数...]\n\nサブコマンド:\n");
    for (const Command &command : kCommands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -8).arg(QString::fromUtf8(command.summary));
    return text + QStringLiteral("\n各サブコマンドの説明は mirune-plugin <サブコマンド> --help で表示します。\n\n")
        + routetool::exitCodeHelp();
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing needs fonts but no screen: the tool runs where there is none.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    for (const Command &command : kCommands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    routetool::printErr(QStringLiteral("mirune-plugin: 知らないサブコマンド %1 です。\n\n").arg(name) + overview());
    return routetool::kExitUsage;
}
