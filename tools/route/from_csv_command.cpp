// mirune-route from-csv: a route file from a CSV edited in a spreadsheet.

#include "command_line.h"
#include "route_csv.h"
#include "route_usability.h"
#include "subcommand.h"

#include "fare/route_file.h"
#include "fare/route_names.h"
#include "helperlib/file_writer.h"

#include <memory>
#include <utility>
#include <vector>

namespace routetool {

namespace {

constexpr char kName[] = "from-csv";
// Far above any route (301 records of the longest names), so only a wrong
// file is refused.
constexpr qint64 kMaxCsvBytes = 256 * 1024 * 1024;

QString help()
{
    return QStringLiteral(
               "使い方: mirune-route from-csv IN.csv -o FILE.hy3 [--encoding utf-8|cp932]\n"
               "\n"
               "to-csv の形の CSV（見出し row,name,seiri_no,c1,...,c150、列の順は自由）から\n"
               "運賃データファイルを作ります。row は 1 から順の番号、seiri_no と c1 から c150 は\n"
               "-32768 から 32767 までの整数（空のセルは 0）、name は Shift_JIS（CP932）で表せる\n"
               "文字だけ、レコードは 301 件までです。見出しにない運賃の列は空（0）です。\n"
               "表計算ソフトが残す、見出しもセルも空の右端の列と、すべて空の行は読み飛ばし\n"
               "ます。誤りがあれば行と列を表示し、何も書きません。ボードが読み込まない\n"
               "レコード 0 件・1 件の系統は、書いたうえで注意を表示します。列 name_en が\n"
               "あれば、その英語名を FILE.hy3 の横の英語名ファイル（12.hy3 なら 12names.csv）\n"
               "に書きます。IN.csv に - を指定すると標準入力から、-o - で標準出力へ。\n"
               "\n"
               "  -o FILE.hy3         書く運賃データファイル（必須）\n"
               "  --encoding utf-8    入力は UTF-8（先頭のバイト順マークは読み飛ばします）\n"
               "  --encoding cp932    入力は Shift_JIS（CP932）\n"
               "                      省略すると、バイト順マークがあるか UTF-8 として正しければ\n"
               "                      UTF-8、そうでなければ CP932 として読みます。\n"
               "\n")
        + exitCodeHelp();
}

// Upper and lower case are taken alike. Nothing comes back for an unknown name, which runFromCsv
// turns into a usage error instead of falling back to detection.
std::optional<CsvEncoding> encodingNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == "utf-8" || lower == "utf8")
        return CsvEncoding::Utf8;
    if (lower == "cp932" || lower == "shift_jis" || lower == "sjis")
        return CsvEncoding::Cp932;
    return std::nullopt;
}

// The route file and, when the CSV has a name_en column, the English names
// beside it: both complete before either replaces its file. Standard output
// has no beside, so the names are then left out with a word.
bool writeRoute(const QString &outPath, const RouteCsv &csv, QString *error)
{
    // Records are checked before they are encoded and before a writer exists, so a refusal here
    // leaves both files as they were.
    if (!fare::checkRouteRecords(csv.records, error))
        return false;
    const QByteArray route = fare::encodeRouteFile(csv.records);
    if (isStandardStream(outPath)) {
        if (csv.englishNames && !csv.englishNames->empty())
            report(kName, QStringLiteral("注意: 運賃データファイルを標準出力に書くので、列 name_en の英語名は書きません。"));
        return writeOutput(outPath, route, error);
    }
    // Each writer stays paired with the bytes meant for it, so the two loops below can treat one
    // or two files alike.
    std::vector<std::pair<std::unique_ptr<helperlib::FileWriter>, QByteArray>> files;
    files.emplace_back(std::make_unique<helperlib::FileWriter>(outPath), route);
    // This tests for the column, not for names in it. A CSV whose name_en cells are all empty
    // still writes a names file, made from an empty map.
    if (csv.englishNames)
        files.emplace_back(std::make_unique<helperlib::FileWriter>(fare::routeNamesPathFor(outPath)),
                           fare::encodeRouteNames(*csv.englishNames));
    // Returns false so that the loops can fill *error and leave in one statement.
    const auto failed = [error](const helperlib::FileWriter &file) {
        *error = QStringLiteral("%1 に書き込めません：%2").arg(file.path(), file.errorText());
        return false;
    };
    // Every write comes before the first commit. If the names cannot be written, the route has not
    // been committed either; merging the two loops would lose that.
    for (const auto &[file, bytes] : files)
        if (!file->write(bytes))
            return failed(*file);
    for (const auto &[file, bytes] : files)
        if (!file->commit())
            return failed(*file);
    return true;
}

// The CSV read as a stream, stopping at the first line at fault.
std::optional<RouteCsv> readRouteCsv(const QString &inPath, std::optional<CsvEncoding> forced)
{
    const QString inName = inputName(inPath);
    RouteCsvReader reader(forced);
    QString error;
    // A false from feed ends the reading early but is no input error. The failure handled here is
    // one of opening or reading; a fault in the CSV itself comes out of finish below.
    if (!streamInput(inPath, kMaxCsvBytes, [&reader](QByteArrayView bytes) { return reader.feed(bytes); }, &error)) {
        report(kName, error);
        return std::nullopt;
    }
    // Asked only when CP932 was forced, since detection would have chosen UTF-8 for such input.
    // The note comes before finish, so it stands ahead of an error in a name that the wrong
    // encoding may cause.
    if (forced == CsvEncoding::Cp932 && reader.isUtf8BeyondAscii())
        report(kName, QStringLiteral("%1: 注意: この CSV は UTF-8 としても正しく、ASCII 以外の文字があります。"
                                     "CP932 として読むと別の文字になります（UTF-8 の CSV なら --encoding を外してください）。")
                          .arg(inName));
    CsvError csvError;
    std::optional<RouteCsv> csv = reader.finish(&csvError);
    if (!csv)
        report(kName, QStringLiteral("%1: %2").arg(inName, describeCsvError(csvError)));
    return csv;
}

} // namespace

int runFromCsv(const QStringList &args)
{
    int exitCode = kExitOk;
    // startSubcommand also makes sure that exactly one file is named, which is what allows
    // positional.front() below without a check.
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {{"-o", true}, {"--encoding", true}}, help, QStringLiteral("CSV ファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    QString error;
    const QString outPath = parsed->options.value("-o");
    // value gives an empty string for an absent key, so a missing -o and an empty one both end
    // here.
    if (outPath.isEmpty())
        return usageError(kName, QStringLiteral("書く運賃データファイルを -o で指定してください。"));
    std::optional<CsvEncoding> forced;
    // contains keeps "not given" apart from "given but empty": the first leaves forced unset and
    // so asks for detection, the second is refused by encodingNamed.
    if (parsed->options.contains("--encoding")) {
        forced = encodingNamed(parsed->options.value("--encoding"));
        if (!forced)
            return usageError(kName, QStringLiteral("文字コードは utf-8 か cp932 です。"));
    }

    // The whole CSV is read and checked before writeRoute runs, so a faulty one never touches the
    // output.
    const std::optional<RouteCsv> csv = readRouteCsv(parsed->positional.front(), forced);
    if (!csv)
        return kExitFailed;
    if (!writeRoute(outPath, *csv, &error)) {
        report(kName, error);
        return kExitFailed;
    }
    // Only a note: the file has been written, so the exit code stays kExitOk. It goes out through
    // report, on standard error, and does not mix with route bytes on standard output.
    if (const QString reason = unusableRouteReason(static_cast<qsizetype>(csv->records.size())); !reason.isEmpty())
        report(kName, QStringLiteral("%1: 注意: 書きましたが、ボードはこの系統を読み込みません。%2")
                          .arg(isStandardStream(outPath) ? QStringLiteral("標準出力") : outPath, reason));
    return kExitOk;
}

} // namespace routetool
