#include "app/quit_saving.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QSessionManager>

#include <utility>

#ifdef Q_OS_UNIX
#include "app/quit_signals.h"
#endif

namespace app {

QuitSaving::QuitSaving(board::FareBoard &board, settings::SettingsModel &model, QString settingsFile,
                       SettingsFileWindows windows, std::function<void()> shutdown, QGuiApplication &application)
    : board_(board), model_(model), settingsFile_(std::move(settingsFile)), windows_(std::move(windows)),
      shutdown_(std::move(shutdown))
{
#ifdef Q_OS_UNIX
    quitSignals_ = std::make_unique<QuitSignals>();
    connect(quitSignals_.get(), &QuitSignals::quitRequested, this, &QuitSaving::unattended);
#endif
    connect(&application, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        manager.setRestartHint(QSessionManager::RestartNever);
        unattended();
    });
}

QuitSaving::~QuitSaving() = default;

void QuitSaving::save(const SettingsFileWindows &windows)
{
    shutdown_();
    // Once: a signal arriving while a failed save's message box waits must
    // not save again inside it.
    if (std::exchange(saved_, true))
        return;
    SaveSettingsFile(board_, model_, settingsFile_, windows);
}

void QuitSaving::confirmed()
{
    save(windows_);
}

void QuitSaving::unattended()
{
    SettingsFileWindows windows = windows_;
    windows.showError = [](const QString &message) { qWarning().noquote() << message; };
    save(windows);
    QCoreApplication::exit(0);
}

} // namespace app
