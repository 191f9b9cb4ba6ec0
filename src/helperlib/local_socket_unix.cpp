// Local sockets as AF_UNIX stream sockets: poll() for the client's time
// limits, QSocketNotifier for the server on the event loop.
#include "helperlib/local_socket.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <list>
#include <utility>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace helperlib {

namespace {

// A client that sends this much without a newline is not one of ours.
constexpr qsizetype kMaxLine = 4096;

// One socket's file descriptor, closed with the object.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// No value for a path that does not fit a socket address (about 100 bytes).
std::optional<sockaddr_un> socketAddress(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || path.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    return address;
}

// False when the deadline passes before fd is ready for events.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    pollfd entry{fd, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

QString systemError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

class UnixConnection final : public LocalConnection {
public:
    explicit UnixConnection(Descriptor socket) : socket_(std::move(socket)) {}

    bool write(QByteArrayView bytes, int timeoutMs) override
    {
        const QDeadlineTimer deadline(timeoutMs);
        while (!bytes.isEmpty()) {
            const ssize_t sent = ::send(socket_.get(), bytes.data(), std::size_t(bytes.size()), MSG_NOSIGNAL);
            if (sent > 0)
                bytes = bytes.sliced(sent);
            else if (!(sent < 0 && (errno == EINTR || (errno == EAGAIN && waitFor(socket_.get(), POLLOUT, deadline)))))
                return false;
        }
        return true;
    }

    std::optional<QByteArray> readLine(int timeoutMs) override
    {
        const QDeadlineTimer deadline(timeoutMs);
        for (;;) {
            if (const qsizetype end = received_.indexOf('\n'); end >= 0) {
                QByteArray line = received_.left(end + 1);
                received_.remove(0, end + 1);
                return line;
            }
            if (!waitFor(socket_.get(), POLLIN, deadline))
                return std::nullopt;
            char buffer[512];
            const ssize_t got = ::recv(socket_.get(), buffer, sizeof buffer, 0);
            if (got > 0)
                received_.append(buffer, got);
            else if (got == 0 || (errno != EINTR && errno != EAGAIN))
                return std::nullopt; // hung up
        }
    }

private:
    Descriptor socket_;
    QByteArray received_;
};

} // namespace

std::unique_ptr<LocalConnection> LocalConnection::connectTo(const QString &name, int timeoutMs)
{
    const std::optional<sockaddr_un> address = socketAddress(name);
    if (!address)
        return nullptr;
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return nullptr;
    // A server whose queue of calls is full keeps connect() waiting; the
    // send time-out bounds that wait (zero would mean none).
    const int limitMs = std::max(1, timeoutMs);
    const timeval limit{limitMs / 1000, (limitMs % 1000) * 1000};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0)
        return nullptr;
    // From here on poll() keeps the time limits.
    ::fcntl(socket.get(), F_SETFL, ::fcntl(socket.get(), F_GETFL) | O_NONBLOCK);
    return std::make_unique<UnixConnection>(std::move(socket));
}

class LocalServer::Backend {
public:
    explicit Backend(Reply reply) : reply_(std::move(reply)) {}
    ~Backend();

    bool listen(const QString &name);
    bool isListening() const { return listener_.get() >= 0; }
    QString errorString() const { return error_; }

private:
    struct Client {
        Descriptor socket;
        QByteArray received;
        // Deleted later: a client ends inside its notifier's own signal.
        QSocketNotifier *notifier = nullptr;
    };

    void acceptAll();
    void read(std::list<Client>::iterator client);
    void drop(std::list<Client>::iterator client);

    Reply reply_;
    Descriptor listener_;
    QByteArray path_;
    std::unique_ptr<QSocketNotifier> listening_;
    std::list<Client> clients_;
    QString error_;
};

LocalServer::Backend::~Backend()
{
    for (Client &client : clients_)
        delete client.notifier;
    // As QLocalServer does: the socket goes with the server.
    if (isListening())
        ::unlink(path_.constData());
}

bool LocalServer::Backend::listen(const QString &name)
{
    const std::optional<sockaddr_un> address = socketAddress(name);
    if (!address) {
        error_ = QStringLiteral("the socket's path is too long for a local socket: %1").arg(name);
        return false;
    }
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        error_ = systemError("socket");
        return false;
    }
    ::unlink(address->sun_path);
    // Nobody can call before listen(), so the file is the user's alone by
    // then.
    if (::bind(socket.get(), reinterpret_cast<const sockaddr *>(&*address), sizeof *address) != 0) {
        error_ = systemError("bind");
        return false;
    }
    if (::chmod(address->sun_path, S_IRUSR | S_IWUSR) != 0 || ::listen(socket.get(), SOMAXCONN) != 0) {
        error_ = systemError("listen");
        ::unlink(address->sun_path);
        return false;
    }
    path_ = address->sun_path;
    listener_ = std::move(socket);
    listening_ = std::make_unique<QSocketNotifier>(listener_.get(), QSocketNotifier::Read);
    QObject::connect(listening_.get(), &QSocketNotifier::activated, listening_.get(), [this] { acceptAll(); });
    return true;
}

void LocalServer::Backend::acceptAll()
{
    for (;;) {
        Descriptor socket(::accept4(listener_.get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (socket.get() < 0)
            return; // none waiting (or a call given up meanwhile)
        const int fd = socket.get();
        clients_.push_back({std::move(socket), {}, new QSocketNotifier(fd, QSocketNotifier::Read)});
        const auto client = std::prev(clients_.end());
        QObject::connect(client->notifier, &QSocketNotifier::activated, client->notifier,
                         [this, client] { read(client); });
    }
}

void LocalServer::Backend::read(std::list<Client>::iterator client)
{
    for (;;) {
        char buffer[512];
        const ssize_t got = ::recv(client->socket.get(), buffer, sizeof buffer, 0);
        if (got > 0)
            client->received.append(buffer, got);
        else if (got < 0 && errno == EAGAIN)
            break;
        else if (!(got < 0 && errno == EINTR))
            return drop(client); // hung up
    }
    for (qsizetype end; (end = client->received.indexOf('\n')) >= 0;) {
        const QByteArray line = client->received.left(end + 1);
        client->received.remove(0, end + 1);
        const QByteArray answer = reply_(line);
        // An answer of a line fits the socket's buffer: it is sent whole or
        // the client has gone.
        if (!answer.isEmpty())
            ::send(client->socket.get(), answer.constData(), std::size_t(answer.size()), MSG_NOSIGNAL);
    }
    if (client->received.size() > kMaxLine)
        drop(client);
}

void LocalServer::Backend::drop(std::list<Client>::iterator client)
{
    client->notifier->setEnabled(false);
    client->notifier->deleteLater();
    clients_.erase(client);
}

LocalServer::LocalServer(Reply reply) : backend_(std::make_unique<Backend>(std::move(reply))) {}
LocalServer::~LocalServer() = default;
bool LocalServer::listen(const QString &name) { return backend_->listen(name); }
bool LocalServer::isListening() const { return backend_->isListening(); }
QString LocalServer::errorString() const { return backend_->errorString(); }

} // namespace helperlib
