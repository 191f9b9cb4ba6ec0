#include "gtfs/import_command.h"

#include "gtfs/import_error.h"
#include "gtfs/route_import.h"
#include "gtfs/route_listing.h"
#include "gtfs/route_output.h"

#include "fare/route_file.h"
#include "helperlib/terminal_text.h"

#include "route/command_line.h"

#include <QFile>
#include <QDir>
#include <QRegularExpression>

namespace gtfs {
namespace {

constexpr char kName[] = "import-gtfs";

QString help()
{
    return QStringLiteral(
               "使い方: mirune-route import-gtfs FEED --list\n"
               "       mirune-route import-gtfs FEED --route ROUTE_ID [--trip TRIP_ID] --number N -o DIR [--strict]\n"
               "\n"
               "GTFS-JP のフィード FEED（フォルダーか .zip ファイル。- なら標準入力の .zip）の一つの便から、\n"
               "運賃データファイル DIR/N.hy3 と放送データ DIR/Ntp.csv を作ります。二つとも書けたときだけ\n"
               "置き換え、誤りがあればファイル・行・値を表示して何も書きません。\n"
               "\n"
               "  --list          系統と、停留所の並びごとの便を一覧にする\n"
               "  --route ID      取り込む系統（routes.txt の route_id）\n"
               "  --trip ID       取り込む便（省略すると、その系統でいちばん多い停留所の並びの最初の便）\n"
               "  --number N      系統番号（1 から 5 桁の数字）\n"
               "  -o, --output DIR  書くフォルダー（なければ作ります）\n"
               "  --strict        乗れる停留所の組に運賃がないとき、取り込まずに失敗する\n"
               "\n")
        + routetool::exitCodeHelp();
}

// A wrong command line, as opposed to a wrong feed.
class UsageError : public ImportError {
public:
    using ImportError::ImportError;
};

struct Arguments {
    QString feed;
    bool help = false;
    bool list = false;
    ImportRequest request;
    int routeNumber = 0;
    QString outputFolder;
};

int routeNumberOf(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        throw UsageError(QStringLiteral("--number「%1」：系統番号は 1 から 5 桁の数字です。").arg(text));
    return *fare::routeNumber(text);
}

Arguments parseArguments(const QStringList &arguments)
{
    const std::vector<routetool::OptionDef> options = {
        {QStringLiteral("--list"), false}, {QStringLiteral("--route"), true}, {QStringLiteral("--trip"), true},
        {QStringLiteral("--number"), true}, {QStringLiteral("-o"), true}, {QStringLiteral("--output"), true},
        {QStringLiteral("--strict"), false},
    };
    QString error;
    const std::optional<routetool::ParsedArgs> parsed = routetool::parseArgs(arguments, options, &error);
    if (!parsed)
        throw UsageError(error);
    Arguments args;
    args.help = parsed->help;
    if (args.help)
        return args;
    if (parsed->positional.size() != 1)
        throw UsageError(QStringLiteral("フィード（フォルダーか .zip ファイル）を一つ指定してください。"));
    args.feed = parsed->positional.front();
    args.list = parsed->options.contains(QStringLiteral("--list"));
    if (args.list == parsed->options.contains(QStringLiteral("--route")))
        throw UsageError(QStringLiteral("--list か --route のどちらか一つを指定してください。"));
    if (args.list)
        return args;
    args.outputFolder = parsed->options.value(QStringLiteral("-o"), parsed->options.value(QStringLiteral("--output")));
    if (!parsed->options.contains(QStringLiteral("--number")))
        throw UsageError(QStringLiteral("--route には --number も要ります。"));
    if (args.outputFolder.isEmpty())
        throw UsageError(QStringLiteral("--route には書くフォルダーの -o も要ります。"));
    args.request = {parsed->options.value(QStringLiteral("--route")), parsed->options.value(QStringLiteral("--trip")),
                    parsed->options.contains(QStringLiteral("--strict"))};
    args.routeNumber = routeNumberOf(parsed->options.value(QStringLiteral("--number")));
    return args;
}

// The feed named on the command line; "-" is a .zip on standard input.
FeedSource openFeed(const QString &feed)
{
    if (feed != u'-')
        return FeedSource::open(feed);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("標準入力を読めません。"));
    return FeedSource::fromArchive(QStringLiteral("標準入力"), in.readAll());
}

void warn(QTextStream &err, const QStringList &notes)
{
    for (const QString &note : notes)
        err << "mirune-route " << kName << ": 注意: " << note << '\n';
}

void importTrip(const Arguments &args, const FeedSource &source, QTextStream &out, QTextStream &err)
{
    const ImportedRoute route = importRoute(source, args.request);
    writeRouteOutput(args.outputFolder, args.routeNumber, route);
    warn(err, route.notes);
    const QDir dir(args.outputFolder);
    out << QStringLiteral("便 %1：%2（停留所 %3 か所）と %4（放送 %5 件）を書きました。\n")
               .arg(route.tripId, QDir::toNativeSeparators(dir.filePath(QString::number(args.routeNumber) + ".hy3")))
               .arg(route.rows.size())
               .arg(QDir::toNativeSeparators(dir.filePath(QString::number(args.routeNumber) + "tp.csv")))
               .arg(route.tape.size());
}

void report(QTextStream &err, const QString &message)
{
    err << "mirune-route " << kName << ": " << message << (message.endsWith(u'\n') ? "" : "\n");
    err.flush();
}

} // namespace

int runImportGtfs(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    try {
        const Arguments args = parseArguments(arguments);
        if (args.help) {
            out << helperlib::fitToColumns(help()) << '\n';
            out.flush();
            return kExitOk;
        }
        const FeedSource source = openFeed(args.feed);
        if (args.list) {
            out << routeListing(source);
            warn(err, source.notes());
        } else {
            importTrip(args, source, out, err);
        }
        out.flush();
        err.flush();
        return kExitOk;
    } catch (const UsageError &e) {
        report(err, e.message() + QStringLiteral("\n使い方は mirune-route import-gtfs --help で表示します。"));
        return kExitUsage;
    } catch (const ImportError &e) {
        report(err, e.message());
        return kExitFailed;
    }
}

int importGtfsMain(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runImportGtfs(arguments, out, err);
}

} // namespace gtfs
