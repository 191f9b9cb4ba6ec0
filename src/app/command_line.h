#pragma once
// mirune's command line. It is read before any window exists, so --help,
// --version and a mistyped option work where there is no display.

#include <optional>

namespace app {

// Exit codes, the same as the command-line tools'.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;  // the program could not start (no display)
constexpr int kExitUsage = 2;   // the command line is wrong

// Reads argv: prints the help or the version, or what is wrong with the
// command line. Returns the exit code when the program ends here, nothing
// when it starts.
std::optional<int> readCommandLine(int argc, char **argv);

} // namespace app
