#pragma once
// The subcommands of mirune-plugin.

#include <QStringList>

namespace plugintool {

int runCheck(const QStringList &args);
int runRender(const QStringList &args);

} // namespace plugintool
