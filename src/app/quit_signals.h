#pragma once
// SIGTERM and SIGINT (a service manager, `timeout`, Ctrl-C in the terminal)
// end Mirune the way a confirmed quit does, settings saved. The handler only
// writes the signal's number into a socket pair; the UI thread reads it
// through a QSocketNotifier and does the work there, where it is safe.

#include <QObject>
#include <QSocketNotifier>

#include <memory>

namespace app {

class QuitSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; only one QuitSignals may exist at a time.
    explicit QuitSignals(QObject *parent = nullptr);
    // Puts the default handlers back.
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // False when the socket pair or the handlers could not be set up; the
    // signals then end the program as they would without this.
    bool installed() const { return notifier_ != nullptr; }

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    void readSignal();

    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace app
