/*
 * Connects buttons to the file and folder dialogs and to the desktop's file manager. A choice goes
 * from the dialog through storeUnlessEmpty into the settings model; no text box is touched here.
 * Opening goes the other way and reads the setting at the click, so it follows later changes. The
 * handlers keep the model by reference and the setting name as a bare pointer, so both must
 * outlive the connections.
 */
#include "options/pickers.h"

#include "helperlib/file_dialogs.h"
#include "settings/settings_model.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace options {

namespace {

// An empty path stands for a cancelled dialog and leaves the old value in place, so a picker can't
// clear a setting.
void storeUnlessEmpty(settings::SettingsModel &model, const char *setting, const QString &path)
{
    if (!path.isEmpty())
        model.setValue(QLatin1String(setting), path);
}

// A folder typed as on Windows ("D:\運賃\") still names a folder here.
QString withSlashes(QString path)
{
#ifndef Q_OS_WIN
    // Outside Windows a backslash is an ordinary character in a file name, so "D:\運賃\" has to
    // become "D:/運賃/" to be read as folders.
    path.replace(u'\\', u'/');
#endif
    return path;
}

} // namespace

QString panelPictureFilter()
{
    // The NULs are added as QChar because text converted from a C string would stop at the first
    // one.
    return QStringLiteral("ビットマップ(*.bmp)") + QChar(0) + QStringLiteral("*.bmp") + QChar(0)
           + QStringLiteral("GIF画像(*.gif)") + QChar(0) + QStringLiteral("*.gif") + QChar(0)
           + QStringLiteral("JPEG画像(*.jpg)") + QChar(0) + QStringLiteral("*.jpg") + QChar(0) + QChar(0);
}

QString soundFilter()
{
    return QStringLiteral("Waveサウンド(*.wav)") + QChar(0) + QStringLiteral("*.wav") + QChar(0)
           + QStringLiteral("MIDIサウンド(*.mid)") + QChar(0) + QStringLiteral("*.mid") + QChar(0) + QChar(0);
}

void connectFolderPicker(QPushButton *button, QWidget &owner, settings::SettingsModel &model, const char *setting)
{
    QObject::connect(button, &QPushButton::clicked, &owner, [&owner, &model, setting] {
        storeUnlessEmpty(model, setting,
                         helperlib::Vel3FolderDlg(&owner, QStringLiteral("フォルダーを選択してください")));
    });
}

void connectFilePicker(QPushButton *button, QWidget &owner, settings::SettingsModel &model, const char *setting,
                       const QString &filter, const QString &title)
{
    // filter and title are copied into the handler, since callers pass temporaries such as
    // soundFilter().
    QObject::connect(button, &QPushButton::clicked, &owner, [&owner, &model, setting, filter, title] {
        storeUnlessEmpty(model, setting, helperlib::Vel3FileDlg(&owner, 0, filter, QString(), title));
    });
}

void connectFolderOpener(QPushButton *button, settings::SettingsModel &model, const char *setting)
{
    QObject::connect(button, &QPushButton::clicked, button, [button, &model, setting] {
        const QString folder = model.value(QLatin1String(setting)).toString();
        // An empty setting returns silently before any open is tried; a failed open goes on to the
        // warning.
        if (folder.isEmpty() || QDesktopServices::openUrl(QUrl::fromLocalFile(withSlashes(folder))))
            return;
        // On Linux the desktop opens folders through xdg-open, which may
        // not be installed.
        QMessageBox::warning(button->window(), QStringLiteral("フォルダーを開けません"),
                             QStringLiteral("フォルダー %1 をファイルマネージャーで開けませんでした。\n"
                                            "Linux では xdg-open（パッケージ xdg-utils）が要ります。")
                                 .arg(withSlashes(folder)));
    });
}

} // namespace options
