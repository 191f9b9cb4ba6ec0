#include "command_line.h"

#include "subcommand.h"

#include <QCoreApplication>

#include "helperlib/file_error_text.h"
#include "helperlib/terminal_text.h"
#include "mirune_version.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

namespace routetool {

namespace {

const OptionDef *findOption(const std::vector<OptionDef> &defs, const QString &name)
{
    for (const OptionDef &def : defs) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

} // namespace

std::optional<ParsedArgs> parseArgs(const QStringList &args, const std::vector<OptionDef> &defs, QString *error)
{
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (optionsEnded || arg == u'-' || !arg.startsWith(u'-')) {
            parsed.positional << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        if (arg == QStringLiteral("-h") || arg == QStringLiteral("--help")) {
            parsed.help = true;
            continue;
        }
        const qsizetype equals = arg.startsWith(QStringLiteral("--")) ? arg.indexOf(u'=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const OptionDef *def = findOption(defs, name);
        if (!def) {
            *error = QStringLiteral("知らないオプション %1 です。").arg(name);
            return std::nullopt;
        }
        QString value;
        if (def->takesValue) {
            if (equals >= 0)
                value = arg.mid(equals + 1);
            else if (i + 1 < args.size())
                value = args[++i];
            else {
                *error = QStringLiteral("オプション %1 には値が要ります。").arg(name);
                return std::nullopt;
            }
        } else if (equals >= 0) {
            *error = QStringLiteral("オプション %1 は値を取りません。").arg(name);
            return std::nullopt;
        }
        parsed.options.insert(name, value);
    }
    return parsed;
}

void printOut(const QString &text)
{
    writeStdout((text + u'\n').toUtf8());
}

void printErr(const QString &text)
{
    const QByteArray bytes = (text + u'\n').toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

bool writeStdout(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return written == static_cast<size_t>(bytes.size()) && std::fflush(stdout) == 0;
}

void report(const char *subcommand, const QString &text)
{
    printErr(QStringLiteral("mirune-route %1: %2").arg(QString::fromLatin1(subcommand), text));
}

bool isStandardStream(const QString &path)
{
    return path == u'-';
}

QString inputName(const QString &path)
{
    return isStandardStream(path) ? QStringLiteral("標準入力") : path;
}

std::optional<InputBytes> readInput(const QString &path, qint64 maxBytes, QString *error)
{
    QFile file;
    errno = 0;
    const bool opened = isStandardStream(path) ? file.open(stdin, QIODevice::ReadOnly)
                                               : (file.setFileName(path), file.open(QIODevice::ReadOnly));
    if (!opened) {
        *error = QStringLiteral("%1 を開けません：%2").arg(inputName(path), helperlib::fileErrorText(file));
        return std::nullopt;
    }
    InputBytes input;
    errno = 0;
    input.bytes = file.read(maxBytes);
    input.size = input.bytes.size();
    // What lies beyond is only counted: a stream has no size to ask for.
    while (file.error() == QFileDevice::NoError && !file.atEnd()) {
        const QByteArray rest = file.read(1 << 16);
        if (rest.isEmpty())
            break;
        input.size += rest.size();
    }
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 を読めません：%2").arg(inputName(path), helperlib::fileErrorText(file));
        return std::nullopt;
    }
    return input;
}

bool writeOutput(const QString &path, const QByteArray &bytes, QString *error)
{
    if (isStandardStream(path)) {
        if (writeStdout(bytes))
            return true;
        *error = QStringLiteral("標準出力に書けません。");
        return false;
    }
    QSaveFile file(path);
    errno = 0;
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    *error = QStringLiteral("%1 に書き込めません：%2").arg(path, helperlib::fileErrorText(file));
    return false;
}

int usageError(const char *subcommand, const QString &message)
{
    // The program's own name: mirune-route and mirune-plugin share this.
    printErr(QStringLiteral("%3 %1: %2\n使い方は %3 %1 --help で表示します。")
                 .arg(QString::fromLatin1(subcommand), message, QCoreApplication::applicationName()));
    return kExitUsage;
}

QString exitCodeHelp()
{
    return QStringLiteral("終了コード:\n"
                          "  %1  成功\n"
                          "  %2  入力の誤り、またはファイルを読めない・書けない（内容は標準エラーへ）\n"
                          "  %3  コマンドラインの誤り")
        .arg(kExitOk)
        .arg(kExitFailed)
        .arg(kExitUsage);
}

std::optional<ParsedArgs> startSubcommand(const SubcommandStart &start, const QStringList &args, int *exitCode)
{
    QString error;
    std::optional<ParsedArgs> parsed = parseArgs(args, start.options, &error);
    if (!parsed) {
        *exitCode = usageError(start.name, error);
        return std::nullopt;
    }
    if (parsed->help) {
        printOut(helperlib::fitToColumns(start.help()));
        *exitCode = kExitOk;
        return std::nullopt;
    }
    if (parsed->positional.size() != 1) {
        *exitCode = usageError(start.name, start.oneFileMessage);
        return std::nullopt;
    }
    return parsed;
}

namespace {

QString overview(const QString &program, std::span<const Subcommand> commands)
{
    qsizetype width = 0;
    for (const Subcommand &command : commands)
        width = qMax(width, qsizetype(qstrlen(command.name)));
    QString text = QStringLiteral("使い方: %1 <サブコマンド> [引数...]\n\nサブコマンド:\n").arg(program);
    for (const Subcommand &command : commands)
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(command.name), -int(width)).arg(QString::fromUtf8(command.summary));
    return text + QStringLiteral("\n各サブコマンドの説明は %1 <サブコマンド> --help で表示します。\n"
                                 "%1 --version でバージョンを表示します。\n\n").arg(program)
        + exitCodeHelp();
}

} // namespace

int runSubcommands(const QString &program, std::span<const Subcommand> commands, QStringList args)
{
    if (args.isEmpty()) {
        printErr(overview(program, commands));
        return kExitUsage;
    }
    const QString name = args.takeFirst();
    if (name == QStringLiteral("-h") || name == QStringLiteral("--help")) {
        printOut(helperlib::fitToColumns(overview(program, commands)));
        return kExitOk;
    }
    if (name == QStringLiteral("--version")) {
        printOut(mirune::versionText(program));
        return kExitOk;
    }
    for (const Subcommand &command : commands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    printErr(QStringLiteral("%1: 知らないサブコマンド %2 です。\n\n").arg(program, name) + overview(program, commands));
    return kExitUsage;
}

} // namespace routetool
