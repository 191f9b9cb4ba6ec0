#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace app {
namespace {

constexpr int kAnswerMs = 2000;
constexpr QByteArrayView kActivate = "activate\n";
constexpr QByteArrayView kShown = "shown\n";

QString userId()
{
#ifdef Q_OS_UNIX
    return QString::number(::geteuid());
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

} // namespace

QString instanceSocketName(const QString &settingsFile, const QString &runtimeFolder)
{
    const QByteArray where = QFileInfo(settingsFile).absoluteFilePath().toUtf8();
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(where, QCryptographicHash::Sha256).toHex().left(16));
    // A socket's path is limited to about 100 bytes; the runtime folder is
    // short (/run/user/<uid>), the name fixed in length.
    return QDir(runtimeFolder).filePath(QStringLiteral("mirune-%1-%2").arg(userId(), digest));
}

SingleInstance::SingleInstance(const QString &socketName, QObject *parent)
    : QObject(parent), server_([this](const QByteArray &line) { return answer(line); })
{
    // Two starts at the same moment: the lock makes one of them wait until
    // the other listens, so neither removes the other's socket as stale.
    QLockFile lock(socketName + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    lock.tryLock(5000);
    if (handOver(socketName)) {
        handedOver_ = true;
        return;
    }
    // Nobody answered: a socket file there is one a crashed run left, and
    // listening replaces it.
    if (!server_.listen(socketName))
        error_ = server_.errorString();
}

bool SingleInstance::handOver(const QString &socketName)
{
    const std::unique_ptr<helperlib::LocalConnection> socket =
        helperlib::LocalConnection::connectTo(socketName, kAnswerMs);
    if (!socket || !socket->write(kActivate, kAnswerMs))
        return false;
    // The first run answers once it has raised its windows; one that is busy
    // (a modal box, a pause) answers later, and is still the one running.
    socket->readLine(kAnswerMs);
    return true;
}

QByteArray SingleInstance::answer(const QByteArray &line)
{
    if (line != kActivate)
        return {};
    Q_EMIT activationRequested();
    return kShown.toByteArray();
}

void showInFront(std::initializer_list<QWidget *> windows)
{
    for (QWidget *window : windows) {
        // Mirune's windows have a fixed size: normal is the only state to
        // come back to.
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

} // namespace app
