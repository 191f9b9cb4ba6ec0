/*
 * Starts a child process, waits for its end and turns the kernel's accounting into wall, CPU and
 * memory figures. The argument and environment texts are built before the clock starts, so the
 * wall time spans spawn to reaping. Repeated figures can then be condensed into a median.
 */
#include "process_run.h"

#include <QProcessEnvironment>

#include <algorithm>
#include <chrono>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

std::vector<QByteArray> environmentWith(const QStringList &extra)
{
    std::vector<QByteArray> env;
    for (char **e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const QString &entry : extra)
        env.push_back(entry.toLocal8Bit());
    return env;
}

// The pointers borrow the buffers of texts, which must stay alive and unchanged until the spawn;
// the final null ends the list.
std::vector<char *> pointersTo(std::vector<QByteArray> &texts)
{
    std::vector<char *> pointers;
    for (QByteArray &text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

double milliseconds(const timeval &t)
{
    return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0;
}

} // namespace

std::optional<ProcessRun> runProcess(const QString &program, const QStringList &args, const QStringList &extraEnv)
{
    std::vector<QByteArray> argTexts{program.toLocal8Bit()};
    for (const QString &arg : args)
        argTexts.push_back(arg.toLocal8Bit());
    std::vector<QByteArray> envTexts = environmentWith(extraEnv);
    std::vector<char *> argv = pointersTo(argTexts);
    std::vector<char *> envp = pointersTo(envTexts);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must be a path.
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    // wait4 reports this child's usage, where RUSAGE_CHILDREN would accumulate over earlier runs.
    if (wait4(pid, &status, 0, &usage) != pid)
        return std::nullopt;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    ProcessRun run;
    run.wallMs = std::chrono::duration<double, std::milli>(end - start).count();
    run.cpuMs = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
    // Linux gives ru_maxrss in KiB: 51200 becomes 50 MiB.
    run.peakRssMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For 1, 2, 3, 4 mid is 2, giving (2 + 3) / 2 = 2.5.
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}
