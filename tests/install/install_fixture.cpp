/*
 * Runs outside commands to completion and turns installed files into plain values that a test can
 * compare. Failure is reported in the returned value: exit code -1, an empty list or an empty
 * string.
 */
#include "install_fixture.h"

#include <QDirIterator>
#include <QFile>

namespace install {

CommandRun runCommand(const QString &program, const QStringList &args, const QString &workDir,
                      int timeoutMs)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (!workDir.isEmpty())
        process.setWorkingDirectory(workDir);
    process.start(program, args);
    CommandRun run;
    // The wait also fails when the program could not be started, so a missing tool gives this same
    // message.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.output = QStringLiteral("did not finish: ") + program + u' ' + args.join(u' ');
        return run;
    }
    run.output = QString::fromUtf8(process.readAll());
    // A crashed program keeps exit code -1, so a check for 0 fails.
    if (process.exitStatus() == QProcess::NormalExit)
        run.exitCode = process.exitCode();
    return run;
}

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << root.relativeFilePath(it.next());
    // Directory iteration has no fixed order; sorting lets two lists be compared directly.
    files.sort();
    return files;
}

QString desktopEntryValue(const QString &desktopFile, const QString &key)
{
    QFile file(desktopFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    bool inEntry = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // With the equals sign included, key Name does not match a Name[ja]= line.
        if (line.startsWith(u'['))
            inEntry = line == QStringLiteral("[Desktop Entry]");
        else if (inEntry && line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return {};
}

} // namespace install
