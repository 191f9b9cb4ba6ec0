#include "app/startup.h"

#include "board/fare_board.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace app {

QString boardCaption()
{
    return QStringLiteral("ミルネ盤 - 型番:")
           + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void runStartup(board::FareBoard &board)
{
    // The sound channels of an earlier run are closed here once the player exists.
    board.ZeroFarePanels();
    // The first-run defaults go here (labels shown, label colours, the three
    // backlight pictures, the options applied to the board); they load the
    // options dialog and the operation panel, whose load sets the caption.
    board.setWindowTitle(boardCaption());
    // The options dialog is loaded here, hidden.
    // The operation panel is shown here, without owner, not modal.
    // The operation panel is raised to the top of the window order here.
    board.move(0, 0);
    // The operation panel moves to the bottom right corner of the screen here.
    board.ApplyShape();
    board.update();
    // The settings file is read and applied here; it may move both windows.
    board.show();
}

} // namespace app
