/*
 * Reads and writes the CSV of English stop names. Reading goes from path to bytes to CsvRowReader,
 * which hands each row to a NamesReader that fills one RouteNames with names and warnings.
 * Problems end up as warnings in that result, beside whatever names were accepted. Writing goes
 * the other way and quotes fields so that they read back unchanged.
 */
#include "fare/route_names.h"

#include "fare/csv_rows.h"
#include "fare/fare_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace fare {
namespace {

QString rowWarning(int line, const QString &text)
{
    // The text goes in last, so a percent sign in it is not taken for a placeholder.
    return QStringLiteral("%1 行目：%2").arg(line).arg(text);
}

// Quoted where a reader would otherwise split or trim the name.
QByteArray csvField(const QString &text)
{
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n')
                       || text.startsWith(u' ') || text.endsWith(u' ') || text.startsWith(u'\t') || text.endsWith(u'\t');
    if (!quote)
        return text.toUtf8();
    QString quoted = text;
    // A quote inside a quoted field is doubled: A "B" is written as "A ""B""".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

class NamesReader {
public:
    NamesReader(int rowCount, RouteNames &names) : rowCount_(rowCount), names_(names) {}

    // Returning false stops the reader; a bad data row returns true, so the rows after it still
    // count.
    bool row(const CsvRow &row)
    {
        if (!header_) {
            header_ = true;
            return readHeader(row);
        }
        const QString rowText = QString::fromUtf8(row.field(rowColumn_)).trimmed();
        const QString english = trimmedName(QString::fromUtf8(row.field(enColumn_)));
        bool ok = false;
        const int number = rowText.toInt(&ok);
        // The first matching case wins. An empty name is skipped silently and leaves its row open,
        // so "5," followed by "5,North" stores North. Once row 5 has a name, any further line for
        // it gets the duplicate warning.
        if (!ok || number < 1 || number > kFareRows)
            warn(row.line(), QStringLiteral("row「%1」は 1 から %2 までの行番号ではありません。読み飛ばしました。").arg(rowText).arg(kFareRows));
        else if (rowCount_ > 0 && number > rowCount_)
            warn(row.line(), QStringLiteral("行 %1 は系統の最後の行（%2）より後ろです。読み飛ばしました。").arg(number).arg(rowCount_));
        else if (names_.english.count(number))
            warn(row.line(), QStringLiteral("行 %1 の英語名は二度目です。前の「%2」を使います。").arg(number).arg(names_.english[number]));
        else if (!english.isEmpty())
            names_.english[number] = english;
        return true;
    }

private:
    bool readHeader(const CsvRow &row)
    {
        for (int i = 0; i < row.size(); ++i) {
            // Column order and letter case are free, and other columns are ignored. If a heading
            // is repeated, its last column is used.
            const QByteArray name = row.field(i).trimmed().toByteArray().toLower();
            if (name == "row")
                rowColumn_ = i;
            else if (name == "en")
                enColumn_ = i;
        }
        if (rowColumn_ >= 0 && enColumn_ >= 0)
            return true;
        warn(row.line(), QStringLiteral("見出しが row,en ではありません。英語名を読みません。"));
        return false;
    }

    void warn(int line, const QString &text) { names_.warnings.append(rowWarning(line, text)); }

    int rowCount_;
    // Belongs to the caller and must outlive this reader.
    RouteNames &names_;
    bool header_ = false;
    // Both columns stay -1 until the header names them; without both, reading stops before a data
    // row could use them.
    int rowColumn_ = -1;
    int enColumn_ = -1;
};

QString faultText(const CsvRowReader &reader)
{
    switch (reader.fault()) {
    case CsvRowReader::Fault::BadQuote:
        return QStringLiteral("引用符（\"）の使い方が正しくありません。");
    case CsvRowReader::Fault::UnclosedQuote:
        return QStringLiteral("引用符で囲んだ項目の途中でファイルが終わっています。");
    case CsvRowReader::Fault::LongLine:
        return QStringLiteral("行が長すぎます。");
    case CsvRowReader::Fault::ManyFields:
        return QStringLiteral("項目が多すぎます。");
    case CsvRowReader::Fault::Memory:
    case CsvRowReader::Fault::None:
        break;
    }
    return QStringLiteral("読み取りに失敗しました。");
}

} // namespace

QString trimmedName(const QString &text)
{
    // isSpace() does not cover U+FEFF, so it is tested separately.
    const auto cut = [](QChar c) { return c.isSpace() || c == QChar(0xFEFF); };
    qsizetype first = 0, last = text.size();
    while (first < last && cut(text[first]))
        ++first;
    // For a text of blanks only, first has already reached last, so this loop does nothing and the
    // result is empty.
    while (last > first && cut(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

QString routeNamesFileName(int route)
{
    return QString::number(route) + QStringLiteral("names.csv");
}

QString routeNamesPathFor(const QString &routeFilePath)
{
    const QFileInfo info(routeFilePath);
    // Only the last suffix is dropped: "a.b.hy3" gives "a.bnames.csv".
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral("names.csv"));
}

RouteNames parseRouteNames(const QByteArray &bytes, int rowCount)
{
    RouteNames names;
    NamesReader reader(rowCount, names);
    CsvRowReader rows({4096, 64}, [&reader](const CsvRow &row) { return reader.row(row); });
    // When feed returns false because row() stopped it, as after a bad header, that is no fault
    // here; the header warning has already been given. Names stored before a real fault are kept.
    if (!(rows.feed(bytes) || rows.stopped()) || !rows.finish())
        names.warnings.append(rowWarning(rows.faultLine(), faultText(rows) + QStringLiteral(" そこから後ろを読みません。")));
    return names;
}

RouteNames readRouteNamesFile(const QString &path, int rowCount)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    RouteNames names;
    // A file of exactly the limit is still read.
    if (!info.isFile() || info.size() > kMaxRouteNamesBytes) {
        names.warnings.append(info.isFile() ? QStringLiteral("%1 バイトより大きいので読みません。").arg(kMaxRouteNamesBytes)
                                            : QStringLiteral("普通のファイルではないので読みません。"));
        return names;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        names.warnings.append(QStringLiteral("開けません：%1").arg(file.errorString()));
        return names;
    }
    // Bounded again, because the file may have grown since its size was checked.
    return parseRouteNames(file.read(kMaxRouteNamesBytes), rowCount);
}

RouteNames readRouteNames(const QString &folder, int route, int rowCount)
{
    const QString name = routeNamesFileName(route);
    return readRouteNamesFile(folder.isEmpty() ? name : QDir(folder).filePath(name), rowCount);
}

QByteArray encodeRouteNames(const std::map<int, QString> &english)
{
    QByteArray bytes = "row,en\r\n";
    // The map iterates by ascending row, so the lines come out in row order. An empty map gives
    // the header alone.
    for (const auto &[row, name] : english)
        bytes += QByteArray::number(row) + ',' + csvField(name) + "\r\n";
    return bytes;
}

} // namespace fare
