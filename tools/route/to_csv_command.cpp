// mirune-route to-csv: a route file as CSV for a spreadsheet.

#include "command_line.h"
#include "route_csv.h"
#include "route_file_input.h"
#include "subcommand.h"

#include "helperlib/cp932.h"

#include <QSaveFile>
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
               "from-csv で元と同じバイトのファイルに戻せます。\n"
               "\n"
               "  -o OUT.csv  CSV を書くファイル（省略すると標準出力）\n"
               "  --bom       先頭にバイト順マークを付ける（UTF-8 と認識させるため）\n"
               "\n")
        + exitCodeHelp();
}

// Records whose name bytes do not come back from their text (bytes that are
// not CP932, or a second code of the same character): from-csv cannot give
// back the same file for them.
QList<int> namesThatDoNotRoundTrip(const QByteArray &bytes, const std::vector<fare::FareRow> &records)
{
    QList<int> lossy;
    qint64 at = fare::kCountBytes;
    for (size_t i = 0; i < records.size(); ++i) {
        const quint16 length = qFromLittleEndian<quint16>(bytes.constData() + at);
        if (helperlib::toCp932(records[i].Chimei) != bytes.mid(at + 2, length))
            lossy << static_cast<int>(i) + 1;
        at += fare::kRecordFixedBytes + length;
    }
    return lossy;
}

void warnAboutLosses(const QString &path, const RouteFileInput &input)
{
    const QList<int> lossy = namesThatDoNotRoundTrip(input.bytes, input.contents->records);
    if (!lossy.isEmpty()) {
        QStringList numbers;
        for (int record : lossy)
            numbers << QString::number(record);
        printErr(QStringLiteral("%1: 注意: レコード %2 の地名のバイトは文字にすると元に戻りません。"
                                "この CSV から作るファイルはその地名の部分が元と違います。")
                     .arg(path, numbers.join(QStringLiteral(", "))));
    }
    if (input.fileSize > input.contents->end)
        printErr(QStringLiteral("%1: 注意: 最後のレコードの後ろ（バイト位置 %2 から）の %3 バイトは CSV に入りません。")
                     .arg(path)
                     .arg(input.contents->end)
                     .arg(input.fileSize - input.contents->end));
}

bool writeCsv(const QString &outPath, const QByteArray &csv, QString *error)
{
    if (outPath.isEmpty()) {
        if (!writeStdout(csv))
            *error = QStringLiteral("標準出力に書けません。");
        return error->isEmpty();
    }
    QSaveFile file(outPath);
    if (file.open(QIODevice::WriteOnly) && file.write(csv) == csv.size() && file.commit())
        return true;
    *error = QStringLiteral("%1 に書き込めません：%2").arg(outPath, file.errorString());
    return false;
}

} // namespace

int runToCsv(const QStringList &args)
{
    int exitCode = kExitOk;
    const std::optional<ParsedArgs> parsed =
        startSubcommand({kName, {{"-o", true}, {"--bom", false}}, help, QStringLiteral("運賃データファイルを一つ指定してください。")}, args, &exitCode);
    if (!parsed)
        return exitCode;
    QString error;
    const QString path = parsed->positional.front();
    const std::optional<RouteFileInput> input = readDecodedRouteFile(path);
    if (!input)
        return kExitFailed;
    warnAboutLosses(path, *input);
    const QByteArray csv = routeRecordsToCsv(input->contents->records, parsed->options.contains("--bom"));
    if (!writeCsv(parsed->options.value("-o"), csv, &error)) {
        printErr(error);
        return kExitFailed;
    }
    return kExitOk;
}

} // namespace routetool
