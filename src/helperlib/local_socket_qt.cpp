// Local sockets through QtNetwork, for the systems without AF_UNIX stream
// sockets of the kind local_socket_unix.cpp uses (named pipes on Windows).
#include "helperlib/local_socket.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace helperlib {

namespace {

class QtConnection final : public LocalConnection {
public:
    bool connectTo(const QString &name, int timeoutMs)
    {
        socket_.connectToServer(name);
        return socket_.waitForConnected(timeoutMs);
    }

    bool write(QByteArrayView bytes, int timeoutMs) override
    {
        // QLocalSocket buffers what it is given, so a count other than the full size, such as -1
        // on a closed socket, means an error and not a busy peer.
        if (socket_.write(bytes.data(), bytes.size()) != bytes.size())
            return false;
        return socket_.bytesToWrite() == 0 || socket_.waitForBytesWritten(timeoutMs);
    }

    std::optional<QByteArray> readLine(int timeoutMs) override
    {
        // One deadline covers the whole line: a server that sends it in pieces does not restart
        // the limit with each piece. With 1000 ms and a first piece after 300, the next wait gets
        // about 700.
        const QDeadlineTimer deadline(timeoutMs);
        while (!socket_.canReadLine()) {
            // Checked only when no full line is buffered, so a line that arrived before the server
            // hung up is still returned.
            if (socket_.state() != QLocalSocket::ConnectedState
                || !socket_.waitForReadyRead(int(deadline.remainingTime())))
                return std::nullopt;
        }
        return socket_.readLine();
    }

private:
    QLocalSocket socket_;
};

} // namespace

std::unique_ptr<LocalConnection> LocalConnection::connectTo(const QString &name, int timeoutMs)
{
    auto connection = std::make_unique<QtConnection>();
    if (!connection->connectTo(name, timeoutMs))
        return nullptr;
    return connection;
}

class LocalServer::Backend {
public:
    explicit Backend(Reply reply) : reply_(std::move(reply)) {}

    bool listen(const QString &name)
    {
        // A socket file left behind by a server that ended abruptly would make listen() fail. The
        // access option has to be set before listen() too, since it applies when the socket is
        // created.
        QLocalServer::removeServer(name);
        server_.setSocketOptions(QLocalServer::UserAccessOption);
        if (!server_.listen(name))
            return false;
        QObject::connect(&server_, &QLocalServer::newConnection, &server_, [this] { acceptAll(); });
        return true;
    }
    bool isListening() const { return server_.isListening(); }
    QString errorString() const { return server_.errorString(); }

private:
    void acceptAll()
    {
        // One signal may stand for several waiting clients, so the queue is emptied until it gives
        // null.
        while (QLocalSocket *client = server_.nextPendingConnection()) {
            // deleteLater, because the signal comes from inside the client's own code, which still
            // runs after the slot returns.
            QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
                // One readyRead can bring several lines or part of one: of "a\nb\nc" two are
                // answered, and "c" stays in the socket's buffer until its newline comes.
                while (client->canReadLine()) {
                    const QByteArray answer = reply_(client->readLine());
                    if (!answer.isEmpty()) {
                        client->write(answer);
                        client->flush();
                    }
                }
            });
        }
    }

    // Declared before server_ and so destroyed after it: the client sockets are the server's
    // children, and their slots call reply_.
    Reply reply_;
    QLocalServer server_;
};

LocalServer::LocalServer(Reply reply) : backend_(std::make_unique<Backend>(std::move(reply))) {}
// Defined here, where Backend is complete, because unique_ptr needs the full type to delete it.
LocalServer::~LocalServer() = default;
bool LocalServer::listen(const QString &name) { return backend_->listen(name); }
bool LocalServer::isListening() const { return backend_->isListening(); }
QString LocalServer::errorString() const { return backend_->errorString(); }

} // namespace helperlib
