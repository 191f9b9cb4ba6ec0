#pragma once
// One Mirune per settings file. Two runs on the same file would each save
// their own settings at quit, and the last to quit would silently undo the
// other's changes; so a second start hands over to the first (which brings
// its windows to the front) and ends.
//
// The first run listens on a local socket whose name is made from the user
// and the settings file's location, in the user's private runtime folder:
// copies of Mirune with settings files of their own (tests, a second
// install) never meet, and no other user can answer in Mirune's place. A
// socket left by a run that crashed answers nobody and is replaced.

#include "helperlib/local_socket.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <initializer_list>

namespace app {

// The socket of the run that uses settingsFile, for runtimeFolder (the
// user's private runtime folder).
QString instanceSocketName(const QString &settingsFile, const QString &runtimeFolder);

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &socketName, QObject *parent = nullptr);

    // True when another run answered on the socket and was asked to come to
    // the front: this run should end.
    bool handedOver() const { return handedOver_; }
    // False when this run could neither hand over nor listen (the reason is
    // in error()); it then runs on alone, as it would have without this.
    bool listening() const { return server_.isListening(); }
    QString error() const { return error_; }

Q_SIGNALS:
    // A later start asked this run to show its windows.
    void activationRequested();

private:
    bool handOver(const QString &socketName);
    QByteArray answer(const QByteArray &line);

    helperlib::LocalServer server_;
    bool handedOver_ = false;
    QString error_;
};

// Brings the windows back from the task bar and in front of the others.
void showInFront(std::initializer_list<QWidget *> windows);

} // namespace app
