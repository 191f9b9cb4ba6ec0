#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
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

SingleInstance::SingleInstance(const QString &socketName, QObject *parent) : QObject(parent)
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
    // Nobody answered: a socket file there is one a crashed run left.
    QLocalServer::removeServer(socketName);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(socketName)) {
        error_ = server_.errorString();
        return;
    }
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::answer);
}

bool SingleInstance::handOver(const QString &socketName)
{
    QLocalSocket socket;
    socket.connectToServer(socketName);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(kActivate.data(), kActivate.size());
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    // The first run answers once it has raised its windows; one that is busy
    // (a modal box, a pause) answers later, and is still the one running.
    socket.waitForReadyRead(kAnswerMs);
    return true;
}

void SingleInstance::answer()
{
    while (QLocalSocket *client = server_.nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            if (!client->readAll().contains(kActivate.data()))
                return;
            Q_EMIT activationRequested();
            client->write(kShown.data(), kShown.size());
            client->flush();
        });
    }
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
