// Local sockets between programs of one user: the server answers every line
// however the bytes arrive, only the user can call it, and a client that
// floods it or a path that cannot be a socket is refused cleanly.
#include "helperlib/local_socket.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using helperlib::LocalConnection;
using helperlib::LocalServer;

// Lets the server run until the client has a line.
std::optional<QByteArray> answerOf(LocalConnection &client)
{
    std::optional<QByteArray> line;
    (void)QTest::qWaitFor([&] { return (line = client.readLine(0)).has_value(); }, 2000);
    return line;
}

struct Served {
    Served() : server([this](const QByteArray &line) {
        lines.append(line);
        return line == "quiet\n" ? QByteArray() : "got " + line;
    })
    {
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("s"));
    QByteArrayList lines;
    LocalServer server;
};

TEST(LocalSocket, EachLineIsAnsweredHoweverTheBytesArrive)
{
    Served s;
    ASSERT_TRUE(s.server.listen(s.path)) << s.server.errorString().toStdString();
    const auto client = LocalConnection::connectTo(s.path, 1000);
    ASSERT_TRUE(client);

    ASSERT_TRUE(client->write("one\ntw", 1000));
    EXPECT_EQ(answerOf(*client), QByteArray("got one\n"));
    ASSERT_TRUE(client->write("o\nquiet\nthree\n", 1000));
    EXPECT_EQ(answerOf(*client), QByteArray("got two\n"));
    EXPECT_EQ(answerOf(*client), QByteArray("got three\n")); // nothing came for "quiet"
    EXPECT_EQ(s.lines, QByteArrayList({"one\n", "two\n", "quiet\n", "three\n"}));
    // No answer due: the wait ends at its limit.
    EXPECT_FALSE(client->readLine(50).has_value());
}

TEST(LocalSocket, OnlyTheUserCanCallAndTheSocketGoesWithTheServer)
{
    Served s;
    {
        LocalServer stale([](const QByteArray &) { return QByteArray(); });
        ASSERT_TRUE(stale.listen(s.path));
    }
    EXPECT_FALSE(QFile::exists(s.path));
    EXPECT_EQ(LocalConnection::connectTo(s.path, 200), nullptr);

    // A file left where the socket goes is replaced.
    QFile left(s.path);
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();
    ASSERT_TRUE(s.server.listen(s.path)) << s.server.errorString().toStdString();
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(s.path).constData(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(LocalSocket, AClientThatNeverEndsItsLineIsHungUpOn)
{
    Served s;
    ASSERT_TRUE(s.server.listen(s.path));
    const auto client = LocalConnection::connectTo(s.path, 1000);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->write(QByteArray(8192, 'x'), 1000));
    // The server hangs up instead of keeping what it is sent.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !client->write("x", 0); }, 2000));
    EXPECT_FALSE(client->readLine(0).has_value());
    EXPECT_TRUE(s.lines.isEmpty());
}

TEST(LocalSocket, APathTooLongForASocketIsAClearError)
{
    const QString path = QStringLiteral("/tmp/") + QString(200, u'd') + QStringLiteral("/s");
    LocalServer server([](const QByteArray &) { return QByteArray(); });
    EXPECT_FALSE(server.listen(path));
    EXPECT_FALSE(server.isListening());
    EXPECT_TRUE(server.errorString().contains(QStringLiteral("too long"))) << server.errorString().toStdString();
    EXPECT_EQ(LocalConnection::connectTo(path, 200), nullptr);
}

} // namespace
