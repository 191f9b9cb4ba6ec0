#include "announce/speech_service_probe.h"

#include "helperlib/local_socket.h"

#include <QDir>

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
    const std::unique_ptr<helperlib::LocalConnection> socket = helperlib::LocalConnection::connectTo(path, timeoutMs);
    if (!socket)
        return SpeechServiceState::Absent;
    // The first command every client sends; the service answers it with a
    // status line.
    const bool answered = socket->write("SET self CLIENT_NAME \"mirune:probe:main\"\r\n", timeoutMs)
                          && socket->readLine(timeoutMs).has_value();
    socket->write("QUIT\r\n", 100);
    return answered ? SpeechServiceState::Answers : SpeechServiceState::Wedged;
}

} // namespace announce
