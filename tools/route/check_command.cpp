// mirune-route check: reads a route file as the board does and says whether
// the board can use it.

#include "command_line.h"
#include "route_file_input.h"
#include "route_usability.h"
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
               "正しくないかを標準エラーに表示します。FILE.hy3 に - を指定すると標準入力から読みます。\n"
               "\n")
        + exitCodeHelp();
}

} // namespace

// Succeeds only if the file can be decoded and its number of records is one the board can use;
// both failures give kExitFailed.
int runCheck(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {}, help, QStringLiteral("運賃データファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    const QString path = parsed->positional.front();
    const std::optional<RouteFileInput> input = readDecodedRouteFile(kName, path);
    if (!input)
        return kExitFailed;
    const qsizetype count = static_cast<qsizetype>(input->contents->records.size());
    // An empty reason means that the count is usable.
    if (const QString reason = unusableRouteReason(count); !reason.isEmpty()) {
        report(kName, QStringLiteral("%1: %2").arg(inputName(path), reason));
        return kExitFailed;
    }
    // The last record cannot be a start, so the range ends at count - 1: a file with 12 records
    // can be started from 1 to 11.
    printOut(QStringLiteral("%1: レコード %2 件（開始できる区間は 1 から %3）").arg(inputName(path)).arg(count).arg(count - 1));
    // Bytes after the last record bring a note but no failure. With a size of 1000 and records
    // ending at 940, the note names position 940 and 60 bytes.
    if (input->fileSize > input->contents->end)
        printOut(QStringLiteral("注意: 最後のレコードの後ろ（バイト位置 %1 から）に %2 バイトあります。ボードはそこを読みません。")
                     .arg(input->contents->end)
                     .arg(input->fileSize - input->contents->end));
    return kExitOk;
}

} // namespace routetool
