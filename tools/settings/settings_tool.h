#pragma once
// Shared parts of the mirune-settings subcommands: arguments, output and
// reading a settings file as the board reads it.

#include "command_line.h"
#include "subcommand.h"
#include "settings/settings_file.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace settingstool {

using routetool::kExitFailed;
using routetool::kExitOk;
using routetool::kExitUsage;
using routetool::exitCodeHelp;
using routetool::printErr;
using routetool::printOut;
using routetool::report;

struct Arguments {
    QString input;
    QString output;  // from -o, empty when not given
};

// One input file and, where allowed, "-o FILE"; "-h"/"--help" prints help.
// On a wrong command line or after the help, *exitCode is what to end with.
std::optional<Arguments> parseArguments(const char *subcommand, const QStringList &args, bool takesOutput,
                                        QString (*help)(), int *exitCode);

struct SettingsInput {
    QByteArray bytes;
    settings::SettingsFileImage image;
    std::vector<qint64> offsets;  // where each value of the layout starts
};

// The bytes of the regular file at path, up to the size no input of these
// tools exceeds; says what is wrong on standard error, after
// "mirune-settings <subcommand>:", and returns nothing when it cannot.
std::optional<QByteArray> readInputBytes(const char *subcommand, const QString &path);

// Reads and decodes the file; says what is wrong on standard error and
// returns nothing when it cannot be read or ends inside its layout.
std::optional<SettingsInput> readSettingsInput(const char *subcommand, const QString &path);

// Writes bytes to path (temporary file, then rename) or, for an empty path
// or "-", to standard output. Says why on standard error when it fails.
bool writeOutput(const char *subcommand, const QString &path, const QByteArray &bytes);

int runDump(const QStringList &args);
int runCheck(const QStringList &args);
int runToJson(const QStringList &args);
int runFromJson(const QStringList &args);

} // namespace settingstool
