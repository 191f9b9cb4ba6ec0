#include "settings_tool.h"

#include "settings/settings_file_io.h"

#include <cstdio>

namespace settingstool {
namespace {

// Room for every text at its longest and for bytes after block 11, which the
// tools keep; a larger file is no settings file.
constexpr qint64 MaxInputBytes = 64 * 1024 * 1024;

int usage(const char *subcommand, const QString &message)
{
    printErr(QStringLiteral("mirune-settings %1: %2\n使い方は mirune-settings %1 --help で表示します。")
                 .arg(QString::fromLatin1(subcommand), message));
    return ExitUsage;
}

void write(std::FILE *stream, const QByteArray &bytes)
{
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

std::optional<Arguments> parseArguments(const char *subcommand, const QStringList &args, bool takesOutput,
                                        QString (*help)(), int *exitCode)
{
    Arguments parsed;
    QStringList files;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QStringLiteral("-h") || arg == QStringLiteral("--help")) {
            printOut(help());
            *exitCode = ExitOk;
            return std::nullopt;
        }
        if (takesOutput && arg == QStringLiteral("-o")) {
            if (++i == args.size()) {
                *exitCode = usage(subcommand, QStringLiteral("-o には出力ファイルが要ります。"));
                return std::nullopt;
            }
            parsed.output = args[i];
        } else if (arg.startsWith(u'-') && arg != u'-') {
            *exitCode = usage(subcommand, QStringLiteral("知らないオプション %1 です。").arg(arg));
            return std::nullopt;
        } else {
            files << arg;
        }
    }
    if (files.size() != 1) {
        *exitCode = usage(subcommand, QStringLiteral("入力ファイルを一つ指定してください。"));
        return std::nullopt;
    }
    parsed.input = files.front();
    return parsed;
}

void printOut(const QString &text)
{
    write(stdout, (text + u'\n').toUtf8());
}

void printErr(const QString &text)
{
    write(stderr, (text + u'\n').toUtf8());
}

std::optional<SettingsInput> readSettingsInput(const QString &path)
{
    settings::SettingsFailure failure;
    std::optional<QByteArray> bytes = settings::readSettingsBytes(path, MaxInputBytes + 1, &failure);
    if (!bytes) {
        printErr(failure.description);
        return std::nullopt;
    }
    if (bytes->size() > MaxInputBytes) {
        printErr(QStringLiteral("%1: %2 バイトを超えるファイルは設定ファイルではありません。").arg(path).arg(MaxInputBytes));
        return std::nullopt;
    }
    SettingsInput input;
    settings::SettingsFileError error;
    std::optional<settings::SettingsFileImage> image = settings::decodeSettingsImage(*bytes, &error, &input.offsets);
    if (!image) {
        printErr(QStringLiteral("%1: %2").arg(path, error.description));
        return std::nullopt;
    }
    input.bytes = std::move(*bytes);
    input.image = std::move(*image);
    return input;
}

bool writeOutput(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || path == u'-') {
        write(stdout, bytes);
        return true;
    }
    if (const std::optional<settings::SettingsFailure> failure = settings::writeSettingsBytes(path, bytes)) {
        printErr(failure->description);
        return false;
    }
    return true;
}

QString exitCodeHelp()
{
    return QStringLiteral("終了コード:\n"
                          "  %1  成功\n"
                          "  %2  ファイルの誤り、またはファイルを読めない・書けない（内容は標準エラーへ）\n"
                          "  %3  コマンドラインの誤り")
        .arg(ExitOk)
        .arg(ExitFailed)
        .arg(ExitUsage);
}

} // namespace settingstool
