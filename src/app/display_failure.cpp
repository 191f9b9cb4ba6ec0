/*
 * Takes over Qt's message handler while the application object is created. Ordinary messages
 * collect in held; a fatal one prints the Japanese text on stderr and ends the process at once. If
 * creation succeeds, the destructor restores the former handler and sends the held messages
 * through it in their order.
 */
#include "app/display_failure.h"

#include "app/command_line.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace app {

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// The messages of the application's creation. A message handler is a plain
// function, so what it keeps is file-wide; only the UI thread creates the
// application.
std::vector<HeldMessage> held;

QByteArray noDisplayMessage()
{
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QString where;
    if (!x11.isEmpty())
        where += QStringLiteral("DISPLAY=%1 ").arg(QString::fromLocal8Bit(x11));
    if (!wayland.isEmpty())
        where += QStringLiteral("WAYLAND_DISPLAY=%1 ").arg(QString::fromLocal8Bit(wayland));
    // With only DISPLAY=:5 set, where is "DISPLAY=:5 "; its trailing space parts it from a second
    // variable or from the words after it.
    const QString detail = where.isEmpty() ? QStringLiteral("DISPLAY も WAYLAND_DISPLAY も設定されていません。")
                                           : QStringLiteral("%1の画面につながりません。").arg(where);
    return QStringLiteral("mirune: 画面を開けないので起動できません。%1\n"
                          "デスクトップの中で起動してください。\n")
        .arg(detail)
        .toUtf8();
}

void holdOrExit(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QByteArray message = noDisplayMessage();
        std::fwrite(message.constData(), 1, static_cast<size_t>(message.size()), stderr);
        std::fflush(stderr);
        // Skips destructors and exit handlers, and need not flush stdio, hence the fflush above.
        std::_Exit(kExitFailed);
    }
    // The category is copied, as the context's pointer is good only for the duration of the call.
    held.push_back({type, QByteArray(context.category), text});
}

} // namespace

NoDisplayExit::NoDisplayExit() : previous_(qInstallMessageHandler(holdOrExit)) {}

NoDisplayExit::~NoDisplayExit()
{
    // Must come before the loop: qt_message_output calls the installed handler, and holdOrExit
    // would append to held while it is being walked.
    qInstallMessageHandler(previous_);
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
    held.clear();
}

} // namespace app
