// mirune-plugin render: draws the ticket of a plug-in for chosen fields into
// an image file, the same drawing the operation panel's preview shows.

#include "plugin_commands.h"

#include "command_line.h"
#include "subcommand.h"

#include "helperlib/file_writer.h"
#include "helperlib/ticket_drawing.h"
#include "helperlib/ticket_plugin_reader.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <limits>

namespace plugintool {

using namespace routetool;

namespace {

constexpr char kName[] = "render";
// The upper limit for --scale. The help text below spells out the same 8 by hand, so the two have
// to change together.
constexpr int kMaxScale = 8;

QString help()
{
    return QStringLiteral(
               "使い方: mirune-plugin render FILE.4SP -o TICKET.png [オプション]\n"
               "\n"
               "整理券プラグインで整理券を描き、画像ファイル（拡張子で形式を決めます。ふつうは .png）にします。\n"
               "描くのは集中操作盤の整理券プレビューと同じものです。\n"
               "\n"
               "オプション:\n"
               "  -o FILE          書き出す画像ファイル（必須）\n"
               "  --stop TEXT      停名（既定: 見本停留所）\n"
               "  --date TEXT      日付の文字列（既定: 今日の mm-dd-yyyy。固定日付なら yyyy/mm/dd）\n"
               "  --time TEXT      時刻の文字列（既定: 今の hh:mm:ss）\n"
               "  --route N        系統番号（既定: 1）\n"
               "  --ticket N       整理券番号（既定: 1）\n"
               "  --pos N          区間（停留所の位置、既定: 1）\n"
               "  --company N      社名の番号、0 から（既定: -1 = 選んでいない）\n"
               "  --scale N        N 倍に拡大する（1 から 8、既定: 1。画素はぼかしません）\n"
               "\n")
        + exitCodeHelp();
}

// Reads one whole-number option. An absent option gives fallback, which is not checked against low
// and high. An empty result means that the usage error has been printed and *exitCode set, so the
// caller has only to stop.
std::optional<qint64> number(const ParsedArgs &parsed, const QString &option, qint64 fallback, qint64 low, qint64 high,
                             int *exitCode)
{
    // Presence is asked for separately from the value: "--pos=" is present with an empty text,
    // which fails the conversion below and is reported instead of quietly becoming the fallback.
    if (!parsed.options.contains(option))
        return fallback;
    bool ok = false;
    const qint64 value = parsed.options.value(option).toLongLong(&ok);
    if (!ok || value < low || value > high) {
        *exitCode = usageError(kName, QStringLiteral("%1 は %2 から %3 までの整数にしてください。").arg(option).arg(low).arg(high));
        return std::nullopt;
    }
    return value;
}

// Gathers what is to be printed on the ticket, with defaults for options not given. Like number(),
// it returns nothing once an error has been printed and *exitCode set.
std::optional<helperlib::TicketFields> fieldsFrom(const ParsedArgs &parsed, int *exitCode)
{
    // These limits match the casts to qint16 at the end; a wider range here would let values
    // through that the casts change.
    constexpr qint64 kShortMin = std::numeric_limits<qint16>::min();
    constexpr qint64 kShortMax = std::numeric_limits<qint16>::max();
    // The clock is read once, so that the default date and time belong to the same moment even
    // around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    helperlib::TicketFields fields;
    fields.stopName = parsed.options.value(QStringLiteral("--stop"), QStringLiteral("見本停留所"));
    // In Qt's format strings MM is the month and mm the minute, so the case matters here.
    fields.date = parsed.options.value(QStringLiteral("--date"), now.date().toString(QStringLiteral("MM-dd-yyyy")));
    fields.time = parsed.options.value(QStringLiteral("--time"), now.time().toString(QStringLiteral("hh:mm:ss")));
    // Each number is read only if the one before it was good. With both --route and --pos wrong,
    // only --route is reported, and one usage error is printed instead of several.
    const auto route = number(parsed, QStringLiteral("--route"), 1, std::numeric_limits<qint32>::min(),
                              std::numeric_limits<qint32>::max(), exitCode);
    const auto ticket = route ? number(parsed, QStringLiteral("--ticket"), 1, kShortMin, kShortMax, exitCode) : std::nullopt;
    const auto pos = ticket ? number(parsed, QStringLiteral("--pos"), 1, kShortMin, kShortMax, exitCode) : std::nullopt;
    const auto company = pos ? number(parsed, QStringLiteral("--company"), -1, kShortMin, kShortMax, exitCode) : std::nullopt;
    // company has a value only when route, ticket and pos have one too, so this single test covers
    // the four dereferences below.
    if (!company)
        return std::nullopt;
    fields.routeNo = qint32(*route);
    fields.ticketNo = qint16(*ticket);
    fields.stopPosition = qint16(*pos);
    fields.company = qint16(*company);
    return fields;
}

} // namespace

// Checks go from cheap to costly: the command line, the output path, the plug-in, then drawing and
// encoding. The output is written last, so a failure in an earlier step leaves an existing picture
// as it was.
int runRender(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::vector<OptionDef> options = {
        {QStringLiteral("-o"), true},      {QStringLiteral("--stop"), true},   {QStringLiteral("--date"), true},
        {QStringLiteral("--time"), true},  {QStringLiteral("--route"), true},  {QStringLiteral("--ticket"), true},
        {QStringLiteral("--pos"), true},   {QStringLiteral("--company"), true}, {QStringLiteral("--scale"), true},
    };
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, options, help, QStringLiteral("プラグインのファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    const QString out = parsed->options.value(QStringLiteral("-o"));
    // A missing -o and an empty value both arrive here as an empty text.
    if (out.isEmpty())
        return usageError(kName, QStringLiteral("書き出す画像ファイルを -o で指定してください。"));
    const std::optional<helperlib::TicketFields> fields = fieldsFrom(*parsed, &exitCode);
    // Skipped when the fields were refused, so the one test of scale below covers both failures
    // and exitCode keeps the first error.
    const std::optional<qint64> scale = fields ? number(*parsed, QStringLiteral("--scale"), 1, 1, kMaxScale, &exitCode)
                                               : std::nullopt;
    if (!scale)
        return exitCode;

    // Said before any drawing, and before the picture format is looked at:
    // "-o /dev/null" is refused for what it is.
    if (const std::optional<QString> refused = helperlib::refusedOutput(out)) {
        printErr(QStringLiteral("%1 に書き込めません：%2").arg(out, *refused));
        return kExitFailed;
    }
    const QString path = parsed->positional.front();
    const helperlib::PluginReadResult read = helperlib::readTicketPlugin(path);
    if (!read.plugin) {
        printErr(QStringLiteral("%1: 整理券プラグインとして使えません\n%2").arg(path, read.reason()));
        return kExitFailed;
    }
    // A new QImage has undefined pixels, so it is filled with white before anything is drawn on
    // it.
    QImage ticket(read.plugin->info.PrevWidth, read.plugin->info.PrevHeight, QImage::Format_RGB32);
    ticket.fill(Qt::white);
    {
        // The inner block ends the painter before the image is scaled, replaced or encoded; a
        // QImage must not be replaced while a painter is still active on it.
        QPainter painter(&ticket);
        helperlib::drawTicket(painter, *read.plugin, *fields);
    }
    // The ticket is drawn at its own size and enlarged afterwards. Fast transformation repeats
    // pixels without blending: at scale 3 a 200 × 100 ticket becomes 600 × 300, each pixel a 3 × 3
    // block.
    if (*scale > 1)
        ticket = ticket.scaled(ticket.size() * int(*scale), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Encoded in memory first, so that the file is replaced only by a whole
    // picture.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    // The format is passed explicitly because a buffer has no file name for the writer to take it
    // from. Only the part after the last dot counts: "a.b.png" gives "png".
    if (!QImageWriter(&encoded, QFileInfo(out).suffix().toLatin1()).write(ticket)) {
        printErr(QStringLiteral("%1: 画像を書き出せません（形式は拡張子で決めます。例 .png）").arg(out));
        return kExitFailed;
    }
    if (const std::optional<QString> reason = helperlib::writeFileReplacing(out, encoded.data())) {
        printErr(QStringLiteral("%1 に書き込めません：%2").arg(out, *reason));
        return kExitFailed;
    }
    // The size reported is that of the picture written, after scaling.
    printOut(QStringLiteral("%1: %2 × %3 ピクセル").arg(out).arg(ticket.width()).arg(ticket.height()));
    return kExitOk;
}

} // namespace plugintool
