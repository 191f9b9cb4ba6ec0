#include "route_csv.h"

#include <charconv>

namespace routetool {

namespace {

// libcsv, like spreadsheets, drops blanks around an unquoted field, so a
// name with leading or trailing blanks is quoted too.
bool needsQuotes(const QString &field)
{
    if (field.isEmpty())
        return false;
    for (QChar c : field) {
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    return blank(field.front()) || blank(field.back());
}

QByteArray csvField(const QString &field)
{
    if (!needsQuotes(field))
        return field.toUtf8();
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

QByteArray headerLine()
{
    QByteArray line = "row,name,seiri_no";
    for (int c = 1; c <= fare::kFareColumns; ++c)
        line += ",c" + QByteArray::number(c);
    return line + "\r\n";
}

} // namespace

QByteArray routeRecordsToCsv(const std::vector<fare::FareRow> &records, bool bom)
{
    QByteArray out = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    out.reserve(static_cast<qsizetype>(records.size() + 1) * 1024);
    out += headerLine();
    auto appendNumber = [&out](int value) {
        char number[12];
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        out.append(number, end - number);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const fare::FareRow &record = records[i];
        appendNumber(static_cast<int>(i + 1));
        out.append(',').append(csvField(record.Chimei)).append(',');
        appendNumber(record.SeiriNo);
        for (qint16 column : record.Columns) {
            out.append(',');
            appendNumber(column);
        }
        out.append("\r\n");
    }
    return out;
}

} // namespace routetool
