/*
 * Decides which picture and label colour a backlight mode gets, reads a user's picture file, and
 * turns a failed read into a numbered code and its message. backlightChoice only asks whether the
 * file exists; loadPanelPicture decodes it, so a UserFile choice can still end in a failure code.
 * The mode table lets one code path serve the three modes.
 */
#include "console/backlight.h"

#include "paths/file_exists.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

namespace console {

namespace {

using settings::Choice;
using settings::NotChosen;
using settings::PanelInfo;

struct ModeFields {
    Choice PanelInfo::*user;
    QString PanelInfo::*file;
    settings::ColorRef PanelInfo::*labelColor;
};

// The row index is the mode number, so the rows must stay in the order OFF, ON1, ON2.
constexpr ModeFields kModes[3] = {
    {&PanelInfo::PanelOffUser, &PanelInfo::PanelOffFile, &PanelInfo::SeiriNumColorOff},
    {&PanelInfo::PanelOn1User, &PanelInfo::PanelOn1File, &PanelInfo::SeiriNumColorOn1},
    {&PanelInfo::PanelOn2User, &PanelInfo::PanelOn2File, &PanelInfo::SeiriNumColorOn2},
};

constexpr int kFileNotFound = 53;
constexpr int kPathFileAccess = 75;
constexpr int kPathNotFound = 76;
constexpr int kDeviceError = 57;
constexpr int kInvalidPicture = 481;
constexpr int kOtherFailure = 1000;

int failureCodeOf(const QString &path, QImageReader::ImageReaderError error)
{
    const QFileInfo info(path);
    switch (error) {
    case QImageReader::UnsupportedFormatError:
    case QImageReader::InvalidDataError:
        return kInvalidPicture;
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        // The reader says the same for a missing file and one it may not
        // open; the file system tells them apart.
        if (!info.dir().exists())
            return kPathNotFound;
        // The folder is tested before the file because a file in a missing folder is missing too;
        // the other way round, 76 would never be returned.
        if (!info.exists())
            return kFileNotFound;
        // A folder passes the exists test above but cannot be read as a picture, so it counts as
        // an access failure.
        if (info.isDir() || !info.isReadable())
            return kPathFileAccess;
        return kDeviceError;
    case QImageReader::UnknownError:
        break;
    }
    return kOtherFailure;
}

QString causeText(int code)
{
    switch (code) {
    case 7:
    case 28:
    case 51:
        return QStringLiteral("　内部的なエラーです。コリモへ報告してください。エラー場所：frmCtl.Option4_Click()");
    case 53:
    case 75:
    case 76:
        return QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    case 57:
    case 68:
        return QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    case 481:
        return QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    default:
        // A code without a known cause, such as 1000, leaves the message ending at the number.
        return {};
    }
}

} // namespace

BacklightChoice backlightChoice(int mode, const settings::PanelInfo &panel)
{
    // Clamping keeps the index inside the table: mode -1 is treated as OFF and mode 5 as ON2.
    const ModeFields &fields = kModes[std::clamp(mode, 0, 2)];
    BacklightChoice choice;
    choice.labelColor = panel.*fields.labelColor;
    // Both the general per-mode option and this mode's own choice must be set. Otherwise the
    // defaults stand, BuiltIn with an empty file name, but the label colour is already filled in.
    if (panel.PanelPerMode == NotChosen || panel.*fields.user == NotChosen)
        return choice;
    // The path is passed on even when the outcome is Unchanged.
    choice.file = panel.*fields.file;
    // A folder is no picture: it leaves the picture as it is, as a missing
    // file does.
    choice.picture = paths::FileExists(choice.file) ? BacklightPicture::UserFile : BacklightPicture::Unchanged;
    return choice;
}

PictureLoad loadPanelPicture(const QString &path)
{
    QImageReader reader(path);
    PictureLoad load;
    load.image = reader.read();
    // A null image is the sign of failure, and the reader's error is asked for only then; after a
    // good read failureCode stays 0.
    if (load.image.isNull())
        load.failureCode = failureCodeOf(path, reader.error());
    return load;
}

QString backlightFailureText(int code)
{
    return QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(code) + causeText(code);
}

} // namespace console
