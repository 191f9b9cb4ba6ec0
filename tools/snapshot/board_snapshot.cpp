// mirune-snapshot: draws the board with a stop name on its line and saves the
// window as a PNG, for documentation and for checking the look by eye.
//
//   mirune-snapshot OUT.png NAME [PREFIX_MODE [WAIT_MS [SPEED]]]
//
// PREFIX_MODE is the stop-name line's TsugiwaMode (0 none, 1 and 2 the two
// sizes of 「次は」). WAIT_MS lets a scrolling name move before the shot.
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: mirune-snapshot OUT.png NAME [PREFIX_MODE [WAIT_MS [SPEED]]]\n", stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 2 || args.size() > 5)
        return usage();
    const QString out = args.at(0);
    const QString name = args.at(1);
    const qint16 prefix = args.size() > 2 ? qint16(args.at(2).toShort()) : 0;
    const int waitMs = args.size() > 3 ? args.at(3).toInt() : 0;
    const qint16 speed = args.size() > 4 ? qint16(args.at(4).toShort()) : 100;

    board::FareBoard board;
    board.ZeroFarePanels();
    board.ApplyShape();
    board.show();
    controls::ChimeiCtl_DX *line = board.stopNameLine();
    line->setSpeed(speed);
    line->setTsugiwaMode(prefix);
    line->SetChimei(name);

    int status = 0;
    QTimer::singleShot(waitMs, &board, [&] {
        if (!board.grab().save(out)) {
            std::fprintf(stderr, "mirune-snapshot: cannot write %s\n", qPrintable(out));
            status = 1;
        }
        QApplication::quit();
    });
    application.exec();
    return status;
}
