#pragma once
// Argument parsing and console output for the subcommands.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace routetool {

struct OptionDef {
    QString name;  // "-o" or "--encoding"
    bool takesValue = false;
};

struct ParsedArgs {
    QStringList positional;
    QHash<QString, QString> options;  // name -> value ("" for a flag)
    bool help = false;
};

// Splits args into options (with "--name value", "--name=value" and
// "-o value") and positional arguments; "--" ends the options. "-h" and
// "--help" set help. Fails, with *error, on an unknown option or a missing
// value.
std::optional<ParsedArgs> parseArgs(const QStringList &args, const std::vector<OptionDef> &defs, QString *error);

void printOut(const QString &text);
void printErr(const QString &text);
bool writeStdout(const QByteArray &bytes);

// A message of a subcommand on standard error: "mirune-route check: text".
void report(const char *subcommand, const QString &text);

// "-" names standard input or standard output where a file is expected.
bool isStandardStream(const QString &path);
// The path as messages name it ("標準入力" for "-").
QString inputName(const QString &path);

struct InputBytes {
    QByteArray bytes;    // at most maxBytes of them
    qint64 size = 0;     // of the whole input
};
// Reads the file at path, or standard input for "-", keeping at most
// maxBytes. The size of a file is its size on disk, so a huge sparse file is
// not read through; standard input is counted up to kMaxCountedInputBytes.
// Fails (with *error in Japanese) when it cannot be opened or read, is no
// regular file (a folder, a FIFO, a device: each would block or never end)
// or is a stream longer than that.
std::optional<InputBytes> readInput(const QString &path, qint64 maxBytes, QString *error);
inline constexpr qint64 kMaxCountedInputBytes = 1ll << 30;

// Hands the file at path, or standard input for "-", to sink in chunks
// until sink returns false or the input ends. Fails (with *error) as
// readInput does, and when more than maxBytes come.
bool streamInput(const QString &path, qint64 maxBytes, const std::function<bool(QByteArrayView)> &sink, QString *error);

// Writes bytes to the file at path atomically (nothing changes on failure;
// every write and the flush are checked), or to standard output for "-". An
// existing path that is no regular file (a device, a FIFO, a folder) or is
// read-only is refused rather than replaced.
bool writeOutput(const QString &path, const QByteArray &bytes, QString *error);

// The usage error of a subcommand: the message and a pointer to --help.
int usageError(const char *subcommand, const QString &message);

// The start every subcommand shares: parses args, prints help when asked and
// checks that exactly one file is named. Returns the parsed arguments, or
// nothing with *exitCode set to what the subcommand ends with.
struct SubcommandStart {
    const char *name;                   // for usage errors
    std::vector<OptionDef> options;
    QString (*help)();
    QString oneFileMessage;             // the usage error when not one file is named
};
std::optional<ParsedArgs> startSubcommand(const SubcommandStart &start, const QStringList &args, int *exitCode);

// The exit codes as the last lines of every --help.
QString exitCodeHelp();

} // namespace routetool
