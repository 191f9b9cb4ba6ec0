// mirune-route check: reads a route file as the board does and says whether
// the board can use it.

#include "command_line.h"
#include "route_file_input.h"
#include "subcommand.h"

namespace routetool {

namespace {

constexpr char kName[] = "check";

QString help()
{
    return QStringLiteral(
               "使い方: mirune-route check FILE.hy3\n"
               "\n"
               "運賃データファイルをボードと同じ方法で読み、レコードの数を表示します。\n"
               "ボードが使えないファイル（途中で終わっている、データの数が負・0・301 を超える、\n"
               "レコードが 1 件だけで開始できる区間がない）は、何がどこ（バイト位置）で\n"
               "正しくないかを標準エラーに表示します。\n"
               "\n")
        + exitCodeHelp();
}

// Besides decoding, the board refuses a route it cannot start anywhere:
// start positions run from 1 to count - 1.
QString unusableReason(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("データの数が 0 です（バイト位置 0）。ボードは「未登録」としてこの系統を読み込みません。");
    if (count == 1)
        return QStringLiteral("レコードが 1 件だけです（バイト位置 0）。開始できる区間は 1 からデータの数 − 1 までなので、"
                              "どの区間からも始められません。");
    return {};
}

} // namespace

int runCheck(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {}, help, QStringLiteral("運賃データファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    const QString path = parsed->positional.front();
    const std::optional<RouteFileInput> input = readDecodedRouteFile(path);
    if (!input)
        return kExitFailed;
    const qsizetype count = static_cast<qsizetype>(input->contents->records.size());
    if (const QString reason = unusableReason(count); !reason.isEmpty()) {
        printErr(QStringLiteral("%1: %2").arg(path, reason));
        return kExitFailed;
    }
    printOut(QStringLiteral("%1: レコード %2 件（開始できる区間は 1 から %3）").arg(path).arg(count).arg(count - 1));
    if (input->fileSize > input->contents->end)
        printOut(QStringLiteral("注意: 最後のレコードの後ろ（バイト位置 %1 から）に %2 バイトあります。ボードはそこを読みません。")
                     .arg(input->contents->end)
                     .arg(input->fileSize - input->contents->end));
    return kExitOk;
}

} // namespace routetool
