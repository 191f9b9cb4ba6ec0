// mirune-route new: a route CSV to fill in by hand or in a spreadsheet.

#include "command_line.h"
#include "route_csv.h"
#include "subcommand.h"

#include "fare/fare_table.h"

#include <QFileInfo>

namespace routetool {

namespace {

constexpr char kName[] = "new";
// Used when --columns is absent. It may be smaller than fare::kFareColumns, the most that
// --columns accepts.
constexpr int kDefaultFareColumns = fare::kFareColumnsShown;

QString help()
{
    return QStringLiteral(
               "使い方: mirune-route new ROWS -o ROUTE.csv [--columns N]\n"
               "\n"
               "停留所 ROWS か所（1 から 301）の系統の CSV のひな形を書きます。見出しは\n"
               "row,name,seiri_no,c1,...,c70 で、row だけを入れた空の行が ROWS 行続きます。\n"
               "name に停留所名、seiri_no にその停留所で出す整理券番号、cN に整理券 N 番の\n"
               "人がその停留所で払う運賃を入れ、from-csv で運賃データファイルにします。\n"
               "空のセルは 0 です。すでにある ROUTE.csv は上書きしません。\n"
               "\n"
               "  -o ROUTE.csv   書く CSV（必須。- で標準出力）\n"
               "  --columns N    運賃の列の数（1 から 150、省略すると 70）\n"
               "\n")
        + exitCodeHelp();
}

// Both bounds are allowed. toInt clears ok for text that is no number and for one too large for an
// int, so these give nothing, as does a number out of range: with 1 and 301, "301" passes while
// "0" and "302" do not.
std::optional<int> numberIn(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high ? std::optional(value) : std::nullopt;
}

} // namespace

// All arguments are checked before anything is written, so a usage error leaves no file behind.
int runNew(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {{"-o", true}, {"--columns", true}}, help,
                         QStringLiteral("停留所の数 ROWS を一つ指定してください。")},
                        args, &exitCode);
    if (!parsed)
        return exitCode;
    const std::optional<int> rows = numberIn(parsed->positional.front(), 1, fare::kFareRows);
    if (!rows)
        return usageError(kName, QStringLiteral("停留所の数「%1」は 1 から %2 までの整数です。")
                                     .arg(parsed->positional.front())
                                     .arg(fare::kFareRows));
    // The default stands in only for an absent option. A value that is given but bad leaves
    // columns empty and ends in the usage error, not in a template of the default width.
    const std::optional<int> columns = parsed->options.contains("--columns")
        ? numberIn(parsed->options.value("--columns"), 1, fare::kFareColumns)
        : std::optional(kDefaultFareColumns);
    if (!columns)
        return usageError(kName, QStringLiteral("--columns は 1 から %1 までの整数です。").arg(fare::kFareColumns));
    const QString outPath = parsed->options.value("-o");
    if (outPath.isEmpty())
        return usageError(kName, QStringLiteral("書く CSV を -o で指定してください。"));
    // A template never replaces a route someone has filled in.
    if (!isStandardStream(outPath) && QFileInfo(outPath).exists()) {
        // Goes through report and not usageError, as the arguments themselves are well formed.
        report(kName, QStringLiteral("%1 はもうあります。上書きしません。").arg(outPath));
        return kExitFailed;
    }
    QString error;
    // For ROWS 3 and --columns 2 the template is the header row,name,seiri_no,c1,c2 and three
    // lines in which only row is filled, with 1, 2 and 3.
    if (!writeOutput(outPath, routeCsvTemplate(*rows, *columns), &error)) {
        report(kName, error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace routetool
