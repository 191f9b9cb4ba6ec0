#pragma once
// Collects what the code under test writes with qWarning, for as long as it
// lives, instead of letting it reach standard error.
#include <QStringList>
#include <QtGlobal>

namespace announcetest {

class WarningCapture {
public:
    WarningCapture() : previous_(qInstallMessageHandler(&WarningCapture::take)) { current() = this; }
    ~WarningCapture()
    {
        qInstallMessageHandler(previous_);
        current() = nullptr;
    }
    WarningCapture(const WarningCapture &) = delete;
    WarningCapture &operator=(const WarningCapture &) = delete;

    QStringList warnings;

private:
    static WarningCapture *&current()
    {
        static WarningCapture *capture = nullptr;
        return capture;
    }
    static void take(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type == QtWarningMsg && current())
            current()->warnings << message;
    }

    QtMessageHandler previous_;
};

} // namespace announcetest
