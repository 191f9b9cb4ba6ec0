#pragma once
// A speech-dispatcher of the test's own: its own socket (SPEECHD_ADDRESS),
// espeak-ng as its only synthesiser and ALSA's null device as its sound
// output, so speech runs to its end on a machine without sound hardware or
// sound server and leaves no service behind for the user's session.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

namespace announcetest {

class PrivateSpeechService {
public:
    PrivateSpeechService() = default;
    PrivateSpeechService(const PrivateSpeechService &) = delete;
    PrivateSpeechService &operator=(const PrivateSpeechService &) = delete;

    ~PrivateSpeechService()
    {
        resume();
        stop();
        if (!addressSet_)
            return;
        if (previousAddress_.isNull())
            qunsetenv("SPEECHD_ADDRESS");
        else
            qputenv("SPEECHD_ADDRESS", previousAddress_);
    }

    // False, with the reason in *why, when the service does not come up.
    // From logLevel 4 on, the log says when the synthesiser is given a text.
    bool start(QString *why, int logLevel = 1)
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("speech-dispatcher"));
        if (program.isEmpty()) {
            *why = QStringLiteral("speech-dispatcher is not installed");
            return false;
        }
        const QDir dir(dir_.path());
        dir.mkpath(QStringLiteral("conf/modules"));
        dir.mkpath(QStringLiteral("log"));
        write(dir.filePath(QStringLiteral("conf/speechd.conf")),
              "AudioOutputMethod \"alsa\"\nAudioALSADevice \"null\"\n"
              "AddModule \"espeak-ng\" \"sd_espeak-ng\" \"espeak-ng.conf\"\nDefaultModule espeak-ng\n");
        write(dir.filePath(QStringLiteral("conf/modules/espeak-ng.conf")), "");
        const QString socket = dir.filePath(QStringLiteral("speechd.sock"));
        process_.setStandardOutputFile(QProcess::nullDevice());
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(program, {QStringLiteral("--run-single"), QStringLiteral("--communication-method"),
                                 QStringLiteral("unix_socket"), QStringLiteral("--socket-path"), socket,
                                 QStringLiteral("--config-dir"), dir.filePath(QStringLiteral("conf")),
                                 QStringLiteral("--log-dir"), dir.filePath(QStringLiteral("log")),
                                 QStringLiteral("--log-level"), QString::number(logLevel),
                                 QStringLiteral("--pid-file"), dir.filePath(QStringLiteral("pid")),
                                 QStringLiteral("--timeout"), QStringLiteral("0")});
        for (int i = 0; i < 100 && !QFile::exists(socket); ++i) {
            if (process_.state() == QProcess::NotRunning)
                break;
            QThread::msleep(50);
        }
        if (!QFile::exists(socket)) {
            *why = QStringLiteral("speech-dispatcher did not start: ") + process_.errorString();
            return false;
        }
        if (!addressSet_)
            previousAddress_ = qgetenv("SPEECHD_ADDRESS");
        addressSet_ = true;
        qputenv("SPEECHD_ADDRESS", address().toLocal8Bit());
        return true;
    }

    // Ends the service, as a crash or a logout of its session would; start()
    // brings a new one up on the same socket.
    void stop()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
        QFile::remove(QDir(dir_.path()).filePath(QStringLiteral("speechd.sock")));
    }
    // Stalls the service: it keeps its connections and answers nothing.
    void pause() { signal(SIGSTOP); }
    void resume() { signal(SIGCONT); }

    // How many texts the synthesiser was given (logLevel 4 and up).
    int textsSpoken() const { return int(log().count("Module speak!")); }
    // How many times the synthesiser was stopped while it spoke (logLevel 4
    // and up).
    int textsCutOff() const { return int(log().count("Module stop!")); }

    // What SPEECHD_ADDRESS holds for a program that is to use the service.
    QString address() const { return QStringLiteral("unix_socket:") + QDir(dir_.path()).filePath(QStringLiteral("speechd.sock")); }

private:
    QByteArray log() const
    {
        QFile file(QDir(dir_.path()).filePath(QStringLiteral("log/speech-dispatcher.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void signal(int number)
    {
        if (process_.state() != QProcess::NotRunning)
            ::kill(pid_t(process_.processId()), number);
    }
    static void write(const QString &path, const char *text)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
    }

    QTemporaryDir dir_;
    QProcess process_;
    QByteArray previousAddress_;
    bool addressSet_ = false;
};

} // namespace announcetest
