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

constexpr char kUsage[] = "usage: mirune-snapshot OUT.png NAME [PREFIX_MODE [WAIT_MS [SPEED]]]\n";

} // namespace

int main(int argc, char **argv)
{
    // The arguments are read before the application exists, which needs a
    // display: asking for help or mistyping works anywhere.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() == 1 && (args.front() == QStringLiteral("--help") || args.front() == QStringLiteral("-h"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() < 2 || args.size() > 5) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString out = args.at(0);
    const QString name = args.at(1);
    const qint16 prefix = args.size() > 2 ? qint16(args.at(2).toShort()) : 0;
    const int waitMs = args.size() > 3 ? args.at(3).toInt() : 0;
    const qint16 speed = args.size() > 4 ? qint16(args.at(4).toShort()) : 100;

    QApplication application(argc, argv);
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
