#pragma once
// The backlight switch: which picture goes behind the board's panels in each
// mode, the ticket-number label colour of the mode, and the failure codes and
// texts when a user picture cannot be read.

#include "settings/settings_records.h"

#include <QImage>
#include <QString>

namespace console {

enum class BacklightPicture {
    BuiltIn,    // the mode's built-in picture
    UserFile,   // the mode's own file, which exists
    Unchanged,  // the mode's file is chosen but missing (or a folder): keep the picture
};

struct BacklightChoice {
    BacklightPicture picture = BacklightPicture::BuiltIn;
    QString file;
    settings::ColorRef labelColor = 0;
};

// Mode 0 OFF, 1 ON1, 2 ON2.
BacklightChoice backlightChoice(int mode, const settings::PanelInfo &panel);

// The picture of a user file, or a failure code: 53 file not found, 76 path
// not found, 75 no access, 57 device failure, 481 not a picture (or one of a
// kind that cannot be read), 1000 anything else.
struct PictureLoad {
    QImage image;
    int failureCode = 0;
};
PictureLoad loadPanelPicture(const QString &path);

// The whole text of the failure box: "エラーです。", two line breaks,
// "エラーコード：", the code and its cause.
QString backlightFailureText(int code);

} // namespace console
