// mirune-snapshot: draws the board with a stop name on its line and saves the
// window as a PNG, for documentation and for checking the look by eye.
//
//   mirune-snapshot [--help] [--version] OUT.png NAME [PREFIX_MODE [WAIT_MS [SPEED]]]
//
// PREFIX_MODE is the stop-name line's TsugiwaMode (0 none, 1 and 2 the two
// sizes of 「次は」). WAIT_MS lets a scrolling name move before the shot.
#include "board/fare_board.h"
#include "controls/chimei_ctl.h"
#include "helperlib/terminal_text.h"
#include "mirune_version.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <variant>

namespace {

struct Request {
    QString out;
    QString name;
    qint16 prefix = 0;
    int waitMs = 0;
    qint16 speed = 100;
};

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
}

int usageError(const QString &message)
{
    print(stderr, QStringLiteral("mirune-snapshot: %1\nusage: mirune-snapshot [options] OUT.png NAME "
                                 "[PREFIX_MODE [WAIT_MS [SPEED]]]\n").arg(message));
    return 2;
}

// The number at index of args, or fallback where there are fewer arguments.
std::optional<int> numberAt(const QStringList &args, int index, int fallback, int low, int high)
{
    if (index >= args.size())
        return fallback;
    bool ok = false;
    const int value = args.at(index).toInt(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

// Reads the command line before the application exists, which needs a
// display: asking for help or mistyping works anywhere. Returns the exit code
// when the program ends here.
std::variant<Request, int> readCommandLine(int argc, char **argv)
{
    QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws the board with NAME on its stop-name line and saves it as OUT.png."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("The picture to write."));
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The stop name."));
    parser.addPositionalArgument(QStringLiteral("PREFIX_MODE"),
                                 QStringLiteral("0 no prefix, 1 and 2 the two sizes of the prefix (default 0)."),
                                 QStringLiteral("[PREFIX_MODE"));
    parser.addPositionalArgument(QStringLiteral("WAIT_MS"),
                                 QStringLiteral("How long a scrolling name moves before the shot (default 0)."),
                                 QStringLiteral("[WAIT_MS"));
    parser.addPositionalArgument(QStringLiteral("SPEED"), QStringLiteral("The scroll speed (default 100)."),
                                 QStringLiteral("[SPEED]]]"));
    if (!parser.parse(QCoreApplication::arguments()))
        return usageError(parser.errorText());
    if (parser.isSet(help)) {
        print(stdout, helperlib::fitToColumns(parser.helpText()));
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, mirune::versionText(QStringLiteral("mirune-snapshot")) + u'\n');
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2 || args.size() > 5)
        return usageError(QStringLiteral("expected 2 to 5 arguments, got %1").arg(args.size()));
    const std::optional<int> prefix = numberAt(args, 2, 0, 0, 2);
    const std::optional<int> waitMs = numberAt(args, 3, 0, 0, 3600000);
    const std::optional<int> speed = numberAt(args, 4, 100, 0, 32767);
    if (!prefix || !waitMs || !speed)
        return usageError(QStringLiteral("PREFIX_MODE is 0 to 2, WAIT_MS 0 to 3600000 and SPEED 0 to 32767"));
    return Request{args.at(0), args.at(1), qint16(*prefix), *waitMs, qint16(*speed)};
}

} // namespace

int main(int argc, char **argv)
{
    const std::variant<Request, int> read = readCommandLine(argc, argv);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const auto &[out, name, prefix, waitMs, speed] = std::get<Request>(read);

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
