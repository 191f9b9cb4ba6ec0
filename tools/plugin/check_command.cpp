// mirune-plugin check: reads a plug-in as the simulator does and prints what
// it reports, or every rule it breaks.

#include "plugin_commands.h"

#include "command_line.h"
#include "subcommand.h"

#include "helperlib/ticket_plugin_reader.h"

namespace plugintool {

using namespace routetool;

namespace {

constexpr char kName[] = "check";

QString help()
{
    return QStringLiteral(
               "使い方: mirune-plugin check FILE.4SP\n"
               "\n"
               "整理券プラグインを集中操作盤と同じ方法で読み、プラグインが知らせる PlgInfo の 14 個の値、\n"
               "社名の一覧と特記事項を表示します。プラグインとして使えないファイルは、守っていない決まりを\n"
               "すべて、場所（items[2].width のようなキーの道筋、または行と桁）と一緒に標準エラーに表示します。\n"
               "\n")
        + exitCodeHelp();
}

// Builds the whole report as one text without a final line break, since printOut() adds that
// itself.
QString infoLines(const helperlib::TicketPlugin &plugin)
{
    const helperlib::PlgInfo &info = plugin.info;
    // The table's order is the order of the printed lines.
    const std::pair<const char *, qint32> values[] = {
        {"PlgInfo0", info.PlgInfo0},
        {"PrevWidth", info.PrevWidth},
        {"PrevHeight", info.PrevHeight},
        {"CanPrintDate", info.CanPrintDate},
        {"CanPrintTime", info.CanPrintTime},
        {"CanPrintRouteNo", info.CanPrintRouteNo},
        {"CanPrintStopName", info.CanPrintStopName},
        {"CanPrintBarcode", info.CanPrintBarcode},
        {"BarcodeCount", info.BarcodeCount},
        {"MaxRouteNo", info.MaxRouteNo},
        {"BarcodeRouteMode", info.BarcodeRouteMode},
        {"StopRangeFrom", info.StopRangeFrom},
        {"StopRangeTo", info.StopRangeTo},
        {"CorpSwitch", info.CorpSwitch},
    };
    QString text;
    // A width of -17 pads on the right. The longest names, such as CanPrintStopName, have 16
    // characters, so with the space in the pattern the values line up two columns after them.
    for (const auto &[name, value] : values)
        text += QStringLiteral("  %1 %2\n").arg(QString::fromLatin1(name), -17).arg(value);
    text += QStringLiteral("社名: %1\n").arg(plugin.companies.isEmpty() ? QStringLiteral("（なし）")
                                                                        : plugin.companies.join(QStringLiteral("、")));
    text += QStringLiteral("項目: %1 個\n").arg(plugin.items.size());
    text += QStringLiteral("特記事項:\n");
    // Each line of the comment is indented separately. An empty comment still splits into one
    // empty line, so the heading is always followed by at least one line.
    for (const QString &line : plugin.comment.split(QLatin1Char('\n')))
        text += QStringLiteral("  ") + line + QLatin1Char('\n');
    // The loop above ends every line with a line break, so the one character cut here is always
    // that.
    return text.chopped(1);
}

} // namespace

// Returns the exit code: a file that cannot be used as a plug-in gives kExitFailed with its
// problems on stderr, and the report on stdout is printed only after a successful read.
int runCheck(const QStringList &args)
{
    int exitCode = kExitOk;
    // The empty option list makes every option but help a usage error.
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {}, help, QStringLiteral("プラグインのファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    // startSubcommand() returns a value only for exactly one positional argument, so front() has
    // something to return.
    const QString path = parsed->positional.front();
    const helperlib::PluginReadResult read = helperlib::readTicketPlugin(path);
    if (!read.plugin) {
        printErr(QStringLiteral("%1: 整理券プラグインとして使えません（%2 件）\n%3")
                     .arg(path)
                     .arg(read.problems.size())
                     .arg(read.reason()));
        return kExitFailed;
    }
    printOut(QStringLiteral("%1: 整理券プラグインです\n").arg(path) + infoLines(*read.plugin));
    return kExitOk;
}

} // namespace plugintool
