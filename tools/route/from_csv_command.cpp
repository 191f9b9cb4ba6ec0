// mirune-route from-csv: a route file from a CSV edited in a spreadsheet.

#include "command_line.h"
#include "route_csv.h"
#include "subcommand.h"

#include "fare/route_file.h"

#include <QFile>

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
               "-32768 から 32767 までの整数、name は Shift_JIS（CP932）で表せる文字だけ、\n"
               "レコードは 301 件までです。誤りがあれば行と列を表示し、何も書きません。\n"
               "\n"
               "  -o FILE.hy3         書く運賃データファイル（必須）\n"
               "  --encoding utf-8    入力は UTF-8（既定。先頭のバイト順マークは読み飛ばします）\n"
               "  --encoding cp932    入力は Shift_JIS（CP932）\n"
               "\n")
        + exitCodeHelp();
}

std::optional<CsvEncoding> encodingNamed(const QString &name)
{
    const QString lower = name.toLower();
    if (lower == "utf-8" || lower == "utf8")
        return CsvEncoding::Utf8;
    if (lower == "cp932" || lower == "shift_jis" || lower == "sjis")
        return CsvEncoding::Cp932;
    return std::nullopt;
}

std::optional<QByteArray> readCsvFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1 を開けません：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    QByteArray bytes = file.read(kMaxCsvBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("%1 を読めません：%2").arg(path, file.errorString());
        return std::nullopt;
    }
    if (bytes.size() > kMaxCsvBytes) {
        *error = QStringLiteral("%1 は大きすぎます（%2 バイトまで）。").arg(path).arg(kMaxCsvBytes);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

int runFromCsv(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {{"-o", true}, {"--encoding", true}}, help, QStringLiteral("CSV ファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    QString error;
    const QString outPath = parsed->options.value("-o");
    if (outPath.isEmpty())
        return usageError(kName, QStringLiteral("書く運賃データファイルを -o で指定してください。"));
    const std::optional<CsvEncoding> encoding = encodingNamed(parsed->options.value("--encoding", "utf-8"));
    if (!encoding)
        return usageError(kName, QStringLiteral("文字コードは utf-8 か cp932 です。"));

    const QString inPath = parsed->positional.front();
    const std::optional<QByteArray> bytes = readCsvFile(inPath, &error);
    if (!bytes) {
        printErr(error);
        return kExitFailed;
    }
    CsvError csvError;
    const auto records = routeRecordsFromCsv(*bytes, *encoding, &csvError);
    if (!records) {
        printErr(QStringLiteral("%1: %2").arg(inPath, describeCsvError(csvError)));
        return kExitFailed;
    }
    if (!fare::writeRouteFile(outPath, *records, &error)) {
        printErr(error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace routetool
