// mirune-route to-csv: a route file as CSV for a spreadsheet.

#include "command_line.h"
#include "route_csv.h"
#include "route_file_input.h"
#include "subcommand.h"

#include "fare/route_names.h"
#include "helperlib/cp932.h"

#include <QFileInfo>
#include <QtEndian>

namespace routetool {

namespace {

constexpr char kName[] = "to-csv";

QString help()
{
    return QStringLiteral(
               "使い方: mirune-route to-csv FILE.hy3 [-o OUT.csv] [--bom]\n"
               "\n"
               "運賃データファイルを UTF-8 の CSV にします。見出しは row,name,seiri_no,c1,...,c150、\n"
               "レコード一件が一行です（row はファイルの中の順番 1, 2, ...）。\n"
               "from-csv で元と同じバイトのファイルに戻せます。ただし次の場合は戻らず、\n"
               "そのときは標準エラーに注意を表示します。\n"
               "  ・地名のバイトが Shift_JIS（CP932）として正しくないレコード：CSV ではその部分が\n"
               "    置換文字「\uFFFD」になり、地名を書き直すまで from-csv はその CSV を受け付けません。\n"
               "  ・同じ文字に符号が二つある文字（NEC と IBM の拡張文字）：from-csv は一方の\n"
               "    符号で書くので、その地名のバイトが元と違います。\n"
               "  ・最後のレコードの後ろのバイト：CSV に入りません。\n"
               "FILE.hy3 の横に英語名ファイル（12.hy3 なら 12names.csv）があれば、\n"
               "その英語名を列 name_en に入れます。\n"
               "FILE.hy3 に - を指定すると標準入力から読みます。\n"
               "\n"
               "  -o OUT.csv  CSV を書くファイル（省略するか - で標準出力）\n"
               "  --bom       先頭にバイト順マークを付ける（UTF-8 と認識させるため）\n"
               "\n")
        + exitCodeHelp();
}

// Record numbers count from 1, like the row column of the CSV. A record goes into at most one of
// the two lists.
struct NameLosses {
    QList<int> notShiftJis;  // records whose name bytes are not CP932 at all
    QList<int> otherBytes;   // records whose name comes back as other bytes
};

// Records 3 and 8 become "3, 8" for the messages below.
QString recordList(const QList<int> &records)
{
    QStringList numbers;
    for (int record : records)
        numbers << QString::number(record);
    return numbers.join(QStringLiteral(", "));
}

// Names that from-csv cannot give back as they are: bytes that are not
// CP932 decode to U+FFFD, which from-csv refuses; a second code of the same
// character comes back as the first.
NameLosses namesThatDoNotRoundTrip(const QByteArray &bytes, const std::vector<fare::FareRow> &records)
{
    NameLosses losses;
    // Walks the raw bytes in step with the decoded records, beginning after the record count. At
    // the top of the loop it stands on the name length of record i, so the records must be the
    // ones decoded from these very bytes.
    qint64 at = fare::kCountBytes;
    for (size_t i = 0; i < records.size(); ++i) {
        // The length is a two-byte little-endian number and the name bytes follow it, which is why
        // the comparison below starts at at + 2.
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at);
        const int record = static_cast<int>(i) + 1;
        // Tested before the byte comparison: a name holding U+FFFD would differ there too and
        // would be listed under the wrong cause.
        if (!helperlib::cp932CanEncode(records[i].Chimei))
            losses.notShiftJis << record;
        else if (helperlib::toCp932(records[i].Chimei) != bytes.mid(at + 2, length))
            losses.otherBytes << record;
        // kRecordFixedBytes covers all of a record except the name, including the two length
        // bytes. A 6-byte name therefore moves the position by kRecordFixedBytes + 6.
        at += fare::kRecordFixedBytes + length;
    }
    return losses;
}

void warnAboutLosses(const QString &name, const RouteFileInput &input)
{
    // contents must be set here; runToCsv makes sure by going through readDecodedRouteFile first.
    const NameLosses losses = namesThatDoNotRoundTrip(input.bytes, input.contents->records);
    if (!losses.notShiftJis.isEmpty())
        report(kName, QStringLiteral("%1: 注意: レコード %2 の地名のバイトは Shift_JIS（CP932）として正しくないので、"
                                     "CSV ではその部分を置換文字「\uFFFD」（U+FFFD）にしました。"
                                     "from-csv はこの地名を書き直すまでこの CSV を受け付けません。")
                          .arg(name, recordList(losses.notShiftJis)));
    if (!losses.otherBytes.isEmpty())
        report(kName, QStringLiteral("%1: 注意: レコード %2 の地名には同じ文字に符号が二つある文字があります。"
                                     "この CSV から from-csv で作るファイルは、その地名のバイトが元と違います。")
                          .arg(name, recordList(losses.otherBytes)));
    // Compares with the size of the file, not of bytes, because bytes is cut at the reading limit.
    // With end at 990 and a file of 1000 bytes, the note speaks of 10 bytes from position 990.
    if (input.fileSize > input.contents->end)
        report(kName, QStringLiteral("%1: 注意: 最後のレコードの後ろ（バイト位置 %2 から）の %3 バイトは CSV に入りません。")
                          .arg(name)
                          .arg(input.contents->end)
                          .arg(input.fileSize - input.contents->end));
}

// The English names beside the route file, if it has any; what is wrong in
// them is said and left out.
std::optional<std::map<int, QString>> englishNamesFor(const QString &path, int rowCount)
{
    // Standard input has no place in the file system, so there is no neighbouring names file to
    // look for.
    if (isStandardStream(path))
        return std::nullopt;
    const QString namesPath = fare::routeNamesPathFor(path);
    // Without a names file the CSV has no name_en column at all, rather than an empty one.
    if (!QFileInfo::exists(namesPath))
        return std::nullopt;
    fare::RouteNames names = fare::readRouteNamesFile(namesPath, rowCount);
    // Warnings about the names are notes: the conversion goes on with the names that were
    // accepted.
    for (const QString &warning : names.warnings)
        report(kName, QStringLiteral("%1: 注意: %2").arg(namesPath, warning));
    // A member of a local object is not moved implicitly on return, so without std::move the map
    // would be copied.
    return std::move(names.english);
}

} // namespace

int runToCsv(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {{"-o", true}, {"--bom", false}}, help, QStringLiteral("運賃データファイルを一つ指定してください。")}, args, &exitCode);
    // When parsing gives nothing there is no work left to do, and exitCode holds what the process
    // should return.
    if (!parsed)
        return exitCode;
    QString error;
    const QString path = parsed->positional.front();
    const std::optional<RouteFileInput> input = readDecodedRouteFile(kName, path);
    if (!input)
        return kExitFailed;
    // The notes go to standard error, which keeps them out of a CSV written to standard output.
    // They do not change the exit code.
    warnAboutLosses(inputName(path), *input);
    const auto &records = input->contents->records;
    const std::optional<std::map<int, QString>> english = englishNamesFor(path, static_cast<int>(records.size()));
    // The null pointer is what leaves out the name_en column. The pointer looks into english,
    // which stays alive until the CSV is built.
    const QByteArray csv = routeRecordsToCsv(records, parsed->options.contains("--bom"), english ? &*english : nullptr);
    const QString outPath = parsed->options.value("-o");
    // An omitted -o and an explicit "-" take the same path to standard output.
    if (!writeOutput(outPath.isEmpty() ? QStringLiteral("-") : outPath, csv, &error)) {
        report(kName, error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace routetool
