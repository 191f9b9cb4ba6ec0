// mirune-settings: the settings file on the command line, for people who
// want to see or edit what the board keeps.

#include "settings_tool.h"

#include <QCoreApplication>

namespace {

struct Subcommand {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

const Subcommand Subcommands[] = {
    {"dump", "設定ファイルの値をすべて名前と値で表示する", settingstool::runDump},
    {"check", "ミルネ盤が設定ファイルを読み込めるか、どこで止まるかを確かめる", settingstool::runCheck},
    {"to-json", "設定ファイルを JSON にする", settingstool::runToJson},
    {"from-json", "JSON から設定ファイルを作る", settingstool::runFromJson},
};

QString overview()
{
    QString text = QStringLiteral("使い方: mirune-settings <サブコマンド> [引数...]\n\nサブコマンド:\n");
    for (const Subcommand &command : Subcommands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -10).arg(QString::fromUtf8(command.summary));
    return text + QStringLiteral("\n各サブコマンドの説明は mirune-settings <サブコマンド> --help で表示します。\n\n")
           + settingstool::exitCodeHelp();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        settingstool::printErr(overview());
        return settingstool::ExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
        settingstool::printOut(overview());
        return settingstool::ExitOk;
    }
    for (const Subcommand &command : Subcommands)
        if (name == QLatin1String(command.name))
            return command.run(args);
    settingstool::printErr(QStringLiteral("mirune-settings: 知らないサブコマンド %1 です。\n\n").arg(name) + overview());
    return settingstool::ExitUsage;
}
