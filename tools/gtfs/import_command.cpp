/*
 * Parses and checks the command line first, then opens the feed, then either prints a listing or
 * converts one trip and writes its files. The helpers report trouble by throwing: UsageError for
 * the command line, ImportError for the feed or a failed write. runImportGtfs catches both and
 * turns them into a message on err and an exit code. Results go to out, while notes and failures
 * go to err, so the two can be redirected apart.
 */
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
               "       mirune-route import-gtfs FEED --route ROUTE_ID [--trip TRIP_ID]\n"
               "                    --number N -o DIR [--strict] [--announce-reading]\n"
               "\n"
               "GTFS-JP のフィード FEED（フォルダーか .zip ファイル。- なら標準入力の .zip）の\n"
               "一つの便から、運賃データファイル DIR/N.hy3、放送データ DIR/Ntp.csv、英語名\n"
               "DIR/Nnames.csv と、英語名があれば英語の放送データ DIR/Ntp_en.csv を作ります。\n"
               "すべて書けたときだけ置き換え、誤りがあればファイル・行・値を表示して何も\n"
               "書きません。放送データは停留所名をフィードに書かれたとおり（漢字）に読みます。\n"
               "漢字を読めない音声エンジンには --announce-reading で translations.txt の\n"
               "読み（ja-Hrkt、かな）を書きます。英語名は translations.txt の en（en-US など\n"
               "en-* も）から取ります。\n"
               "\n"
               "  --list          系統と、停留所の並びごとの便を一覧にする\n"
               "  --route ID      取り込む系統（routes.txt の route_id）\n"
               "  --trip ID       取り込む便（省略すると、その系統でいちばん多い\n"
               "                  停留所の並びの最初の便）\n"
               "  --number N      系統番号（1 から 5 桁の数字）\n"
               "  -o, --output DIR  書くフォルダー（なければ作ります）\n"
               "  --strict        乗れる停留所の組に運賃がないとき、取り込まずに失敗する\n"
               "  --announce-reading  放送データに停留所名の読み（かな）を書く\n"
               "\n")
        + routetool::exitCodeHelp();
}

// A wrong command line, as opposed to a wrong feed.
class UsageError : public ImportError {
public:
    using ImportError::ImportError;
};

// Filled by parseArguments only as far as the mode needs: with help set nothing else is filled in,
// and with list set only feed is. request, routeNumber and outputFolder count only for --route.
struct Arguments {
    QString feed;
    bool help = false;
    bool list = false;
    ImportRequest request;
    int routeNumber = 0;
    QString outputFolder;
};

// Empty text, a sign or a sixth digit ends in a usage error that quotes the text, as for "-12" or
// "123456". The largest number accepted, 99999, fits an int.
int routeNumberOf(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(text).hasMatch())
        throw UsageError(QStringLiteral("--number「%1」：系統番号は 1 から 5 桁の数字です。").arg(text));
    return *fare::routeNumber(text);
}

Arguments parseArguments(const QStringList &arguments)
{
    // The flag beside each name tells whether the option takes a value. Both spellings of the
    // output option are listed and are brought together further down.
    const std::vector<routetool::OptionDef> options = {
        {QStringLiteral("--list"), false}, {QStringLiteral("--route"), true}, {QStringLiteral("--trip"), true},
        {QStringLiteral("--number"), true}, {QStringLiteral("-o"), true}, {QStringLiteral("--output"), true},
        {QStringLiteral("--strict"), false}, {QStringLiteral("--announce-reading"), false},
    };
    QString error;
    const std::optional<routetool::ParsedArgs> parsed = routetool::parseArgs(arguments, options, &error);
    if (!parsed)
        throw UsageError(error);
    Arguments args;
    // Help is answered before any other check, so --help works without a feed or the options an
    // import needs.
    args.help = parsed->help;
    if (args.help)
        return args;
    if (parsed->positional.size() != 1)
        throw UsageError(QStringLiteral("フィード（フォルダーか .zip ファイル）を一つ指定してください。"));
    args.feed = parsed->positional.front();
    args.list = parsed->options.contains(QStringLiteral("--list"));
    // The two sides are equal in both bad cases: neither option given (false and false) and both
    // given (true and true).
    if (args.list == parsed->options.contains(QStringLiteral("--route")))
        throw UsageError(QStringLiteral("--list か --route のどちらか一つを指定してください。"));
    if (args.list)
        return args;
    // When both spellings are given, the value of -o counts.
    args.outputFolder = parsed->options.value(QStringLiteral("-o"), parsed->options.value(QStringLiteral("--output")));
    if (!parsed->options.contains(QStringLiteral("--number")))
        throw UsageError(QStringLiteral("--route には --number も要ります。"));
    if (args.outputFolder.isEmpty())
        throw UsageError(QStringLiteral("--route には書くフォルダーの -o も要ります。"));
    // Without --trip the trip id is empty, which makes chooseTrip pick a trip of the route itself.
    args.request = {parsed->options.value(QStringLiteral("--route")), parsed->options.value(QStringLiteral("--trip")),
                    parsed->options.contains(QStringLiteral("--strict")),
                    parsed->options.contains(QStringLiteral("--announce-reading"))};
    // Converted last, so a missing option is reported before a malformed number.
    args.routeNumber = routeNumberOf(parsed->options.value(QStringLiteral("--number")));
    return args;
}

// The feed named on the command line; "-" is a .zip on standard input,
// which has to be held whole (an archive's directory is at its end).
FeedSource openFeed(const QString &feed)
{
    if (feed != u'-')
        return FeedSource::open(feed);
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw ImportError(QStringLiteral("標準入力を読めません。"));
    // Asks for one byte more than the limit: input of exactly the limit passes, while longer input
    // shows up as limit + 1 bytes without being read to its end.
    const QByteArray bytes = in.read(kMaxStandardInputBytes + 1);
    if (bytes.size() > kMaxStandardInputBytes)
        throw ImportError(QStringLiteral("標準入力の .zip が %1 バイトより大きいので読みません。").arg(kMaxStandardInputBytes));
    // The bytes alone do not show whether reading stopped at the end of the input or at an error.
    // Without this test a cut-off archive would go on to fromArchive.
    if (in.error() != QFileDevice::NoError)
        throw ImportError(QStringLiteral("標準入力を読めません：%1").arg(in.errorString()));
    return FeedSource::fromArchive(QStringLiteral("標準入力"), bytes);
}

// Does not flush; runImportGtfs flushes err once the results are out.
void warn(QTextStream &err, const QStringList &notes)
{
    for (const QString &note : notes)
        err << "mirune-route " << kName << ": 注意: " << note << '\n';
}

QString englishSummary(const ImportedRoute &route, const WrittenRoute &written)
{
    if (route.englishNames.empty())
        return QStringLiteral("英語名のある停留所はありません（%1 は見出しだけです）。\n")
            .arg(QDir::toNativeSeparators(written.namesFile));
    // Each arg call fills the lowest markers left: the count takes %1, the two paths %2 and %3,
    // the last count %4. Reordering the calls would swap the values.
    return QStringLiteral("英語名 %1 か所を %2 に、英語の放送を %3 に書きました（英語名のない停留所 %4 か所）。\n")
        .arg(route.englishNames.size())
        .arg(QDir::toNativeSeparators(written.namesFile), QDir::toNativeSeparators(written.englishTapeFile))
        .arg(route.namesWithoutEnglish);
}

// The route is complete in memory before writeRouteOutput is called, so a feed that cannot be
// imported leaves the output folder untouched.
void importTrip(const Arguments &args, const FeedSource &source, QTextStream &out, QTextStream &err)
{
    const ImportedRoute route = importRoute(source, args.request);
    const WrittenRoute written = writeRouteOutput(args.outputFolder, args.routeNumber, route);
    // Notes wait until the files are written, so a failed write prints its error alone and not
    // warnings about files that do not exist.
    warn(err, route.notes);
    if (!written.removedEnglishTape.isEmpty())
        warn(err, {QStringLiteral("フィードに英語名がないので、前の系統の英語の放送データ %1 を消しました。")
                       .arg(QDir::toNativeSeparators(written.removedEnglishTape))});
    out << QStringLiteral("便 %1：%2（停留所 %3 か所）と %4（放送 %5 件）を書きました。\n")
               .arg(route.tripId, QDir::toNativeSeparators(written.routeFile))
               .arg(route.rows.size())
               .arg(QDir::toNativeSeparators(written.tapeFile))
               .arg(route.tape.size())
        << englishSummary(route, written);
}

// Adds a line end only where the message has none, so a message that brings its own is not
// followed by a blank line.
void report(QTextStream &err, const QString &message)
{
    err << "mirune-route " << kName << ": " << message << (message.endsWith(u'\n') ? "" : "\n");
    err.flush();
}

} // namespace

int runImportGtfs(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // UsageError derives from ImportError, so its handler has to stand first; in the other order a
    // wrong command line would exit with kExitFailed and without the hint about --help.
    try {
        const Arguments args = parseArguments(arguments);
        if (args.help) {
            out << helperlib::fitToColumns(help()) << '\n';
            out.flush();
            return kExitOk;
        }
        const FeedSource source = openFeed(args.feed);
        if (args.list) {
            // The listing is built as one string before anything is printed, so an error in the
            // feed gives no partial listing.
            out << routeListing(source);
            // The notes gather while routeListing reads the tables, so they are asked for
            // afterwards. For an import they arrive inside the route's own notes instead.
            warn(err, source.notes());
        } else {
            importTrip(args, source, out, err);
        }
        // Both streams buffer. Flushing out first normally puts the results above the warnings
        // when both go to one terminal.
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
