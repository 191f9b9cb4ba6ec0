/*
 * Gives the settings subcommands their shared steps: command line in, file bytes read and decoded,
 * result written out. Arguments from parseArguments supply the paths for the reading and writing
 * functions. Failures to read, decode or write are reported here under the subcommand's name, so a
 * caller that gets nothing or false only has to choose its exit code.
 */
#include "settings_tool.h"

#include "settings/settings_file_io.h"


namespace settingstool {
namespace {

// Room for every text at its longest and for bytes after block 11, which the
// tools keep; a larger file is no settings file.
constexpr qint64 MaxInputBytes = 64 * 1024 * 1024;

} // namespace

std::optional<Arguments> parseArguments(const char *subcommand, const QStringList &args, bool takesOutput,
                                        QString (*help)(), int *exitCode)
{
    std::vector<routetool::OptionDef> options;
    if (takesOutput)
        options.push_back({QStringLiteral("-o"), true});
    const std::optional<routetool::ParsedArgs> parsed = routetool::startSubcommand(
        {subcommand, options, help, QStringLiteral("入力ファイルを一つ指定してください。")}, args, exitCode);
    if (!parsed)
        return std::nullopt;
    // front() relies on startSubcommand having refused a command line without an input file.
    // Without -o the lookup gives an empty string, which writeOutput takes as standard output.
    return Arguments{parsed->positional.front(), parsed->options.value(QStringLiteral("-o"))};
}

std::optional<QByteArray> readInputBytes(const char *subcommand, const QString &path)
{
    settings::SettingsFailure failure;
    // Asking for one byte more than the limit lets an oversized file show itself: a result of
    // MaxInputBytes + 1 bytes fails the size check below, while a file of exactly the limit
    // passes.
    std::optional<QByteArray> bytes = settings::readSettingsBytes(path, MaxInputBytes + 1, &failure);
    if (!bytes) {
        report(subcommand, failure.description);
        return std::nullopt;
    }
    if (bytes->size() > MaxInputBytes) {
        report(subcommand, QStringLiteral("%1: %2 バイトを超えるファイルは設定ファイルではありません。").arg(path).arg(MaxInputBytes));
        return std::nullopt;
    }
    return bytes;
}

std::optional<SettingsInput> readSettingsInput(const char *subcommand, const QString &path)
{
    std::optional<QByteArray> bytes = readInputBytes(subcommand, path);
    if (!bytes)
        return std::nullopt;
    SettingsInput input;
    settings::SettingsFileError error;
    std::optional<settings::SettingsFileImage> image = settings::decodeSettingsImage(*bytes, &error, &input.offsets);
    if (!image) {
        report(subcommand, QStringLiteral("%1: %2").arg(path, error.description));
        return std::nullopt;
    }
    // The bytes are moved only after decoding, which still reads them; the caller gets them beside
    // the image and its offsets.
    input.bytes = std::move(*bytes);
    input.image = std::move(*image);
    return input;
}

bool writeOutput(const char *subcommand, const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty() || routetool::isStandardStream(path)) {
        if (routetool::writeStdout(bytes))
            return true;
        report(subcommand, QStringLiteral("標準出力に書けません。"));
        return false;
    }
    // The settings file's own writer: it checks its flush before the file is
    // replaced, and refuses a device or a FIFO.
    if (const std::optional<settings::SettingsFailure> failure = settings::writeSettingsBytes(path, bytes)) {
        report(subcommand, failure->description);
        return false;
    }
    return true;
}

} // namespace settingstool
