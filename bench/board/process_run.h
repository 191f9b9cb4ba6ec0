#pragma once
// One run of a program to its end, with what the kernel counted for it:
// wall time, CPU time (user and system) and peak resident memory.

#include <QString>
#include <QStringList>

#include <optional>

struct ProcessRun {
    double wallMs = 0;
    double cpuMs = 0;
    double peakRssMiB = 0;
};

// Runs program with args and the extra environment entries ("NAME=value")
// on top of ours; nothing when it cannot start or does not exit with 0.
std::optional<ProcessRun> runProcess(const QString &program, const QStringList &args, const QStringList &extraEnv);

// The median of values (the mean of the middle two for an even count).
double median(std::vector<double> values);
