#pragma once
// Local sockets between programs of one user: a client that asks one
// question with a time limit, and a server that answers lines on the event
// loop. On Unix they are AF_UNIX stream sockets driven by QSocketNotifier
// (local_socket_unix.cpp): QtNetwork's QLocalSocket would bring nine
// libraries (Kerberos, the proxy library, the resolver) into every start
// for two short exchanges. Elsewhere QLocalSocket/QLocalServer do it
// (local_socket_qt.cpp). The name is a socket path on Unix and a pipe name
// elsewhere.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace helperlib {

// A connection to a listening server, used blocking with time limits.
class LocalConnection {
public:
    // Null when nobody takes the call within timeoutMs.
    static std::unique_ptr<LocalConnection> connectTo(const QString &name, int timeoutMs);

    virtual ~LocalConnection() = default;
    // False when the bytes could not all be sent within timeoutMs.
    virtual bool write(QByteArrayView bytes, int timeoutMs) = 0;
    // The next line, newline included; none when the server sent none
    // within timeoutMs or hung up first.
    virtual std::optional<QByteArray> readLine(int timeoutMs) = 0;
};

// Answers each line a client sends with the bytes reply() returns for it
// (nothing when they are empty), on the thread that made it.
class LocalServer {
public:
    using Reply = std::function<QByteArray(const QByteArray &line)>;

    explicit LocalServer(Reply reply);
    ~LocalServer();
    LocalServer(const LocalServer &) = delete;
    LocalServer &operator=(const LocalServer &) = delete;

    // Listens at name, reachable by this user only. A socket file already
    // there is removed first: the caller has made sure nobody answers on it.
    bool listen(const QString &name);
    bool isListening() const;
    QString errorString() const;

    class Backend;

private:
    std::unique_ptr<Backend> backend_;
};

} // namespace helperlib
