#pragma once
// Argument parsing and console output for the subcommands.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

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
