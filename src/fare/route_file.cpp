/*
 * Converts fare rows to and from a little-endian byte layout: a 16-bit count, then for each record
 * a 16-bit name length, the name in CP932, the ticket number and the columns. decodeRouteFile
 * reads the count, then lets readRouteRecords walk the records with one running offset, stopping
 * at the first that does not fit. Writing passes checkRouteRecords first, so the count and name
 * lengths are within their limits before they are narrowed to 16 bits. The last two functions turn
 * entered route digits into a number and a file path.
 */
#include "fare/route_file.h"

#include "helperlib/file_writer.h"

#include "helperlib/cp932.h"

#include <QDir>

#include <QtEndian>

namespace fare {

namespace {

qint16 int16At(const QByteArray &bytes, qint64 offset)
{
    // Reads byte by byte as far as alignment goes, so odd offsets after a name of odd length are
    // fine. The caller must have checked that two bytes are there.
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

quint16 uint16At(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

void appendInt16(QByteArray &out, qint16 value)
{
    char le[2];
    qToLittleEndian(value, le);
    out.append(le, 2);
}

// Returning false lets a caller report and fail in one statement. Record 0 stands for the count
// before the first record, and a null error drops the details.
bool fail(RouteFileError *error, int record, qint64 offset, const QString &description)
{
    if (error)
        *error = {description, record, offset};
    return false;
}

// Fails when `need` bytes from `at` run past the end of the data.
bool fits(const QByteArray &bytes, int record, qint64 at, qint64 need, RouteFileError *error)
{
    if (at + need <= bytes.size())
        return true;
    return fail(error, record, bytes.size(),
                QStringLiteral("運賃データファイルがレコード %1 の途中で終わっています"
                               "（レコード %1 はバイト位置 %2 から始まり、データはバイト位置 %3 で終わっています）。")
                    .arg(record)
                    .arg(at)
                    .arg(bytes.size()));
}

bool readRecord(const QByteArray &bytes, int record, qint64 *at, FareRow *row, RouteFileError *error)
{
    // The caller's offset moves on only after the whole record is read, so on failure it still
    // points at the record's start.
    const qint64 start = *at;
    if (!fits(bytes, record, start, 2, error))
        return false;
    // The length is unsigned: the bytes FF FF mean 65535, not -1, so a large length cannot shrink
    // the size checked next. That check needs this value, hence two checks, both measured from the
    // record's start.
    const quint16 nameBytes = uint16At(bytes, start);
    if (!fits(bytes, record, start, kRecordFixedBytes + nameBytes, error))
        return false;
    qint64 p = start + 2;
    row->Chimei = helperlib::fromCp932(bytes.mid(p, nameBytes));
    p += nameBytes;
    row->SeiriNo = int16At(bytes, p);
    p += 2;
    for (qint16 &column : row->Columns) {
        column = int16At(bytes, p);
        p += 2;
    }
    *at = p;
    return true;
}

} // namespace

std::optional<qint16> readRouteCount(const QByteArray &bytes, RouteFileError *error)
{
    if (bytes.size() < kCountBytes) {
        fail(error, 0, 0,
             QStringLiteral("運賃データファイルが短すぎます：データの数（2 バイト）がありません（ファイルの長さ %1 バイト）。")
                 .arg(bytes.size()));
        return std::nullopt;
    }
    return int16At(bytes, 0);
}

std::optional<std::vector<FareRow>> readRouteRecords(const QByteArray &bytes, int count,
                                                     RouteFileError *error, qint64 *end)
{
    // The count is stored signed, so the bytes FF FF arrive here as -1 and are refused before the
    // vector is sized.
    if (count < 0) {
        fail(error, 0, 0, QStringLiteral("運賃データのデータの数が負の値（%1）です（バイト位置 0）。").arg(count));
        return std::nullopt;
    }
    if (count > kFareRows) {
        fail(error, 0, 0,
             QStringLiteral("運賃データのデータの数 %1 が上限の %2 を超えています（バイト位置 0）。")
                 .arg(count)
                 .arg(kFareRows));
        return std::nullopt;
    }
    std::vector<FareRow> records(static_cast<size_t>(count));
    qint64 at = kCountBytes;
    for (int i = 0; i < count; ++i) {
        if (!readRecord(bytes, i + 1, &at, &records[static_cast<size_t>(i)], error))
            return std::nullopt;
    }
    // Bytes after the last record are no error here; end tells the caller where they begin.
    if (end)
        *end = at;
    return records;
}

std::optional<RouteFileContents> decodeRouteFile(const QByteArray &bytes, RouteFileError *error)
{
    const std::optional<qint16> count = readRouteCount(bytes, error);
    if (!count)
        return std::nullopt;
    RouteFileContents contents;
    auto records = readRouteRecords(bytes, *count, error, &contents.end);
    if (!records)
        return std::nullopt;
    contents.records = std::move(*records);
    return contents;
}

bool checkRouteRecords(const std::vector<FareRow> &records, QString *error)
{
    auto fails = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    if (records.size() > static_cast<size_t>(kFareRows))
        return fails(QStringLiteral("レコードが %1 件あります。運賃データは %2 件までです。")
                         .arg(records.size())
                         .arg(kFareRows));
    for (size_t i = 0; i < records.size(); ++i) {
        const QString &name = records[i].Chimei;
        qsizetype bad = 0;
        // bad counts UTF-16 units from 0 while the message counts from 1. A character outside the
        // basic plane takes two units, so both are quoted to keep it whole.
        if (!helperlib::cp932CanEncode(name, &bad))
            return fails(QStringLiteral("レコード %1 の地名の %2 文字目「%3」は Shift_JIS（CP932）で表せません。")
                             .arg(i + 1)
                             .arg(bad + 1)
                             .arg(name.mid(bad, name.at(bad).isHighSurrogate() ? 2 : 1)));
        // The limit applies to encoded bytes, not characters: a name of three kanji takes six.
        const qsizetype length = helperlib::toCp932(name).size();
        if (length > kMaxNameBytes)
            return fails(QStringLiteral("レコード %1 の地名が %2 バイトあります。%3 バイトまでです。")
                             .arg(i + 1)
                             .arg(length)
                             .arg(kMaxNameBytes));
    }
    return true;
}

QByteArray encodeRouteFile(const std::vector<FareRow> &records)
{
    // An empty array means the records were refused. An empty list of records still gives the two
    // bytes of its count, so the two cases differ.
    if (!checkRouteRecords(records, nullptr))
        return {};
    QByteArray out;
    appendInt16(out, static_cast<qint16>(records.size()));
    for (const FareRow &row : records) {
        const QByteArray name = helperlib::toCp932(row.Chimei);
        char le[2];
        qToLittleEndian(static_cast<quint16>(name.size()), le);
        out.append(le, 2);
        out.append(name);
        appendInt16(out, row.SeiriNo);
        for (qint16 column : row.Columns)
            appendInt16(out, column);
    }
    return out;
}

bool writeRouteFile(const QString &path, const std::vector<FareRow> &records, QString *error)
{
    // The check runs here for its message, although encodeRouteFile repeats it without one. It
    // also ensures that the empty array of a refusal never replaces an existing file.
    if (!checkRouteRecords(records, error))
        return false;
    if (const std::optional<QString> reason = helperlib::writeFileReplacing(path, encodeRouteFile(records))) {
        if (error)
            *error = QStringLiteral("%1 に書き込めません：%2").arg(QDir::toNativeSeparators(path), *reason);
        return false;
    }
    return true;
}

std::optional<int> routeNumber(const QString &routeDigits)
{
    // Nine digits give at most 999999999, which fits an int, so the loop below needs no overflow
    // test. Leading zeros count towards the nine.
    if (routeDigits.size() > 9)
        return std::nullopt;
    int value = 0;
    // Only ASCII digits pass; full-width ones are refused. Empty text skips the loop and gives 0.
    for (QChar c : routeDigits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

std::optional<QString> routeFilePath(const QString &folder, const QString &routeDigits)
{
    const std::optional<int> number = routeNumber(routeDigits);
    if (!number)
        return std::nullopt;
    QString path = folder;
    // A folder typed the Windows way ends in "\", which is a separator there
    // but part of the name elsewhere: it becomes this system's separator.
    if (path.endsWith(u'\\'))
        path.back() = QDir::separator();
    else if (!path.isEmpty() && !path.endsWith(u'/'))
        path += QDir::separator();
    // The name is built from the number, not the text, so leading zeros vanish: "00123" and "123"
    // both lead to 123.hy3, and empty digits to 0.hy3.
    return path + QString::number(*number) + QStringLiteral(".hy3");
}

} // namespace fare
