/*
 * Joins the ways a run can end into one save step. The confirmed quit, the quit signals and the
 * session's commit request each reach save(), which shuts down first and then writes the settings
 * and the English names once; they differ in where an error goes and in who ends the event loop.
 */
#include "app/quit_saving.h"

#include "app/english_names_file.h"

#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QSessionManager>

#include <utility>

#ifdef Q_OS_UNIX
#include "app/quit_signals.h"
#endif

namespace app {

QuitSaving::QuitSaving(settings::SettingsModel &model, QString settingsFile, SettingsFileWindows windows,
                       std::function<void()> shutdown, QGuiApplication &application)
    : model_(model), settingsFile_(std::move(settingsFile)), windows_(std::move(windows)),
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
    // Comes before the check below, so a second quit runs it again.
    shutdown_();
    // Once: a signal arriving while a failed save's message box waits must
    // not save again inside it.
    if (std::exchange(saved_, true))
        return;
    SaveSettingsFile(model_, settingsFile_, windows);
    saveEnglishNamesFile(model_, settingsFile_);
}

void QuitSaving::confirmed()
{
    save(windows_);
}

void QuitSaving::unattended()
{
    // A copy, so windows_ keeps its own error display for a confirmed quit.
    SettingsFileWindows windows = windows_;
    windows.showError = [](const QString &message) { qWarning().noquote() << message; };
    save(windows);
    QCoreApplication::exit(0);
}

} // namespace app
