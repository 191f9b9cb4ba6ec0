#include "announce/speech_service_probe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <algorithm>

namespace announce {

QString speechServiceSocket()
{
    const QString address = qEnvironmentVariable("SPEECHD_ADDRESS");
    if (address.startsWith(QStringLiteral("unix_socket:")))
        return address.mid(int(sizeof "unix_socket:") - 1);
    if (!address.isEmpty() && address != QStringLiteral("unix_socket"))
        return {};
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty())
        folder = qEnvironmentVariable("XDG_CACHE_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.cache");
    return folder + QStringLiteral("/speech-dispatcher/speechd.sock");
}

bool speechServiceAnswers(int timeoutMs)
{
    return probeSpeechService(timeoutMs) != SpeechServiceState::Wedged;
}

SpeechServiceState probeSpeechService(int timeoutMs)
{
    const QString path = speechServiceSocket();
    // An address that is no local socket cannot be asked; it counts as
    // answering.
    if (path.isEmpty())
        return SpeechServiceState::Answers;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(timeoutMs))
        return SpeechServiceState::Absent;
    // The first command every client sends; the service answers it with a
    // status line.
    socket.write("SET self CLIENT_NAME \"mirune:probe:main\"\r\n");
    QElapsedTimer clock;
    clock.start();
    bool answered = false;
    while (!answered && clock.elapsed() < timeoutMs) {
        if (socket.canReadLine() || socket.waitForReadyRead(std::max(1, int(timeoutMs - clock.elapsed()))))
            answered = socket.canReadLine();
        if (socket.state() != QLocalSocket::ConnectedState && !socket.canReadLine())
            break;
    }
    if (socket.state() == QLocalSocket::ConnectedState) {
        socket.write("QUIT\r\n");
        socket.waitForBytesWritten(100);
        socket.disconnectFromServer();
    }
    return answered ? SpeechServiceState::Answers : SpeechServiceState::Wedged;
}

} // namespace announce
