/*
 * Turns a tool's command line into the call of one subcommand, and holds the input, output and
 * messages that subcommands share. runSubcommands() takes off the first argument and passes the
 * rest to the matching command, which can use startSubcommand() to get either parsed arguments or
 * an exit code to return. Input is opened in one place and then read into memory by readInput() or
 * passed on in pieces by streamInput(). Functions with an error parameter fill it on failure and
 * leave the printing to their caller. A path of "-" stands for the standard streams.
 */
#include "command_line.h"

#include "subcommand.h"

#include <QCoreApplication>

#include "helperlib/file_error_text.h"
#include "helperlib/file_writer.h"
#include "helperlib/regular_file.h"
#include "helperlib/terminal_text.h"
#include "mirune_version.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace routetool {

namespace {

// Names must match exactly, dashes included; shortened names are not found. The pointer leads into
// defs and is good only as long as that vector is unchanged.
const OptionDef *findOption(const std::vector<OptionDef> &defs, const QString &name)
{
    for (const OptionDef &def : defs) {
        if (def.name == name)
            return &def;
    }
    return nullptr;
}

} // namespace

// Sorts arguments into positional ones and options, in any order: "a.hy3 --scale=2 -o x.png" gives
// one positional argument and two options. Whether the number of positional arguments is right is
// left to the caller.
std::optional<ParsedArgs> parseArgs(const QStringList &args, const std::vector<OptionDef> &defs, QString *error)
{
    ParsedArgs parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        // A lone "-" names a standard stream and so counts as positional, as does everything after
        // "--", even with a leading dash.
        if (optionsEnded || arg == u'-' || !arg.startsWith(u'-')) {
            parsed.positional << arg;
            continue;
        }
        if (arg == QStringLiteral("--")) {
            optionsEnded = true;
            continue;
        }
        // Parsing goes on after a help option, so an unknown option later in the line is still an
        // error.
        if (arg == QStringLiteral("-h") || arg == QStringLiteral("--help")) {
            parsed.help = true;
            continue;
        }
        // Only long options can carry "=value"; "-o=x" is looked up as a name of its own. The
        // first equals sign splits, so "--date=a=b" has the value "a=b".
        const qsizetype equals = arg.startsWith(QStringLiteral("--")) ? arg.indexOf(u'=') : -1;
        const QString name = equals < 0 ? arg : arg.left(equals);
        const OptionDef *def = findOption(defs, name);
        if (!def) {
            *error = QStringLiteral("知らないオプション %1 です。").arg(name);
            return std::nullopt;
        }
        // Without an equals sign the next argument is the value, whatever it looks like:
        // "--company -1" works although -1 starts with a dash.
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

// The flush is part of the check, because fwrite() may only fill a buffer and a full disk then
// shows up at the flush.
bool writeStdout(const QByteArray &bytes)
{
    const size_t written = std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    return written == static_cast<size_t>(bytes.size()) && std::fflush(stdout) == 0;
}

void report(const char *subcommand, const QString &text)
{
    // The three texts go in with one arg() call, so a "%1" inside a file name or message is not
    // taken for a placeholder.
    printErr(QStringLiteral("%3 %1: %2").arg(QString::fromLatin1(subcommand), text, QCoreApplication::applicationName()));
}

bool isStandardStream(const QString &path)
{
    return path == u'-';
}

QString inputName(const QString &path)
{
    return isStandardStream(path) ? QStringLiteral("標準入力") : path;
}

namespace {

// A FIFO or a terminal named as the file would wait for ever and a device
// never ends; "-" is the way to read a stream.
bool openInput(QFile &file, const QString &path, QString *error)
{
    if (!isStandardStream(path)) {
        const helperlib::RegularFileCheck check = helperlib::openRegularFile(file, path);
        if (!check.isRegular())
            *error = QStringLiteral("%1 を開けません：%2").arg(path, check.reason);
        return check.isRegular();
    }
    // errno is cleared so that an old value cannot be mistaken for the result of this open.
    errno = 0;
    if (file.open(stdin, QIODevice::ReadOnly))
        return true;
    *error = QStringLiteral("%1 を開けません：%2").arg(inputName(path), helperlib::fileErrorText(file));
    return false;
}

// QFile::read() returns an empty array both at the end and on an error; the file's error state
// tells them apart.
bool readFailed(const QFile &file, const QString &path, QString *error)
{
    if (file.error() == QFileDevice::NoError)
        return false;
    *error = QStringLiteral("%1 を読めません：%2").arg(inputName(path), helperlib::fileErrorText(file));
    return true;
}

} // namespace

// Keeps at most maxBytes but reports the full size. A longer input is no error here: with a limit
// of 1000, a file of 5000 bytes gives 1000 bytes and a size of 5000, which the caller can compare.
std::optional<InputBytes> readInput(const QString &path, qint64 maxBytes, QString *error)
{
    QFile file;
    if (!openInput(file, path, error))
        return std::nullopt;
    InputBytes input;
    errno = 0;
    input.bytes = file.read(maxBytes);
    input.size = input.bytes.size();
    if (readFailed(file, path, error))
        return std::nullopt;
    if (!isStandardStream(path)) {
        // The larger number is taken so that size is never below the bytes actually held, whatever
        // the file system reports.
        input.size = std::max(input.size, file.size());
        return input;
    }
    // What lies beyond is only counted: a stream has no size to ask for.
    while (!file.atEnd()) {
        // The rest is read in pieces of 65536 bytes and dropped, so counting a long stream takes
        // no more memory.
        const QByteArray rest = file.read(1 << 16);
        if (rest.isEmpty())
            break;
        // Without this limit a stream that never ends would be counted for ever.
        if ((input.size += rest.size()) > kMaxCountedInputBytes) {
            *error = QStringLiteral("%1 が %2 バイトより長いので読みません。").arg(inputName(path)).arg(kMaxCountedInputBytes);
            return std::nullopt;
        }
    }
    if (readFailed(file, path, error))
        return std::nullopt;
    return input;
}

// Passes the input to sink piece by piece. A sink that returns false stops the reading early, and
// that counts as success.
bool streamInput(const QString &path, qint64 maxBytes, const std::function<bool(QByteArrayView)> &sink, QString *error)
{
    QFile file;
    if (!openInput(file, path, error))
        return false;
    // One buffer serves every piece, so the view given to sink holds its bytes only during that
    // call; a sink that needs them later has to copy them.
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        errno = 0;
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0) {
            // A negative count is a failure even if the file has no error set, so a general
            // message stands in for that case.
            if (!readFailed(file, path, error))
                *error = QStringLiteral("%1 を読めません。").arg(inputName(path));
            return false;
        }
        if (got == 0)
            return true;
        // Checked before sink sees the piece, so sink never receives more than maxBytes in total,
        // though it may have had earlier pieces. With a limit of 100000, a first full piece passes
        // and a second brings the total to 131072 and is refused.
        if ((total += got) > maxBytes) {
            *error = QStringLiteral("%1 は大きすぎます（%2 バイトまで）。").arg(inputName(path)).arg(maxBytes);
            return false;
        }
        if (!sink(QByteArrayView(buffer.constData(), got)))
            return true;
    }
}

bool writeOutput(const QString &path, const QByteArray &bytes, QString *error)
{
    if (isStandardStream(path)) {
        if (writeStdout(bytes))
            return true;
        *error = QStringLiteral("標準出力に書けません。");
        return false;
    }
    const std::optional<QString> reason = helperlib::writeFileReplacing(path, bytes);
    if (reason)
        *error = QStringLiteral("%1 に書き込めません：%2").arg(path, *reason);
    return !reason;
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

// Either returns arguments with exactly one positional and leaves *exitCode alone, or returns
// nothing with the message or help printed and *exitCode set.
std::optional<ParsedArgs> startSubcommand(const SubcommandStart &start, const QStringList &args, int *exitCode)
{
    QString error;
    std::optional<ParsedArgs> parsed = parseArgs(args, start.options, &error);
    if (!parsed) {
        *exitCode = usageError(start.name, error);
        return std::nullopt;
    }
    // Help comes before the count of positional arguments, so that --help works without a file.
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
    // The longest name sets the column width, used as a negative number below to pad on the right:
    // "check" and "render" give 6.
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
    // A call without arguments is an error, so the same text that --help prints on stdout goes to
    // stderr here.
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
    // The name has been taken off, so the command gets only its own arguments, and its result
    // becomes the exit code.
    for (const Subcommand &command : commands) {
        if (name == QLatin1String(command.name))
            return command.run(args);
    }
    printErr(QStringLiteral("%1: 知らないサブコマンド %2 です。\n\n").arg(program, name) + overview(program, commands));
    return kExitUsage;
}

} // namespace routetool
