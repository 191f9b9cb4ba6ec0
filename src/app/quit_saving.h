#pragma once
// Ending the run with the settings saved. The operation panel's confirmed
// quit saves and may show the save's message box; SIGTERM, SIGINT and the
// session's logout end the run the same way, but nobody may be there to
// answer a box, so a failed save says why on standard error instead.

#include "app/settings_file_steps.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QGuiApplication;

namespace settings {
class SettingsModel;
}

namespace app {

class QuitSignals;

class QuitSaving : public QObject {
    Q_OBJECT
public:
    // shutdown: closes the sound and the voice engine; may run more than once.
    // Listens for the quit signals (on POSIX systems) and the logout from here on.
    QuitSaving(settings::SettingsModel &model, QString settingsFile,
               SettingsFileWindows windows, std::function<void()> shutdown, QGuiApplication &application);
    ~QuitSaving() override;

    // The confirmed quit's work, before its caller ends the event loop.
    void confirmed();
    // A signal or the logout: the same without message boxes, then every
    // event loop ends.
    void unattended();
    // The settings have been saved (or tried): a quit during the start, before
    // the event loop ran, leaves main() to end the run itself.
    bool done() const { return saved_; }

private:
    void save(const SettingsFileWindows &windows);

    settings::SettingsModel &model_;
    QString settingsFile_;
    SettingsFileWindows windows_;
    std::function<void()> shutdown_;
    bool saved_ = false;
    std::unique_ptr<QuitSignals> quitSignals_;
};

} // namespace app
