#pragma once
// A subcommand of mirune-route: its name, a one-line summary for the overview
// and the function that runs it with the arguments after its name.

#include <QStringList>

#include <span>

namespace routetool {

// Exit codes shared by every subcommand.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the input is wrong or a file cannot be read or written
constexpr int kExitUsage = 2;   // the command line is wrong

struct Subcommand {
    const char *name;
    const char *summary;
    int (*run)(const QStringList &args);
};

// The main() of a tool made of subcommands: with no arguments or --help the
// overview of the commands, with --version the version, else the named one
// run with the arguments after its name. program is the tool's name as users type it.
int runSubcommands(const QString &program, std::span<const Subcommand> commands, QStringList args);

int runToCsv(const QStringList &args);
int runFromCsv(const QStringList &args);
int runCheck(const QStringList &args);
int runNew(const QStringList &args);

} // namespace routetool
