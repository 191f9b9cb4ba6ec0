/*
 * Turns fare rows into CSV text in UTF-8, or produces a blank numbered sheet of the same shape.
 * Both public functions take their first line from headerLine, so a change to the columns must be
 * made there and in the code that writes the rows. Lines end in CRLF, and the row column counts
 * from 1 in the order of the records.
 */
#include "route_csv.h"

#include <charconv>

namespace routetool {

namespace {

// libcsv, like spreadsheets, drops blanks around an unquoted field, so a
// name with leading or trailing blanks is quoted too.
bool needsQuotes(const QString &field)
{
    // front() and back() below need at least one character, so an empty field has to leave here.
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
    // Inner quotes are doubled before the outer pair goes on, so the outer pair stays single: a"b
    // becomes "a""b".
    QString quoted = field;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return '"' + quoted.toUtf8() + '"';
}

QByteArray headerLine(bool english, int fareColumns = fare::kFareColumns)
{
    QByteArray line = english ? "row,name,name_en,seiri_no" : "row,name,seiri_no";
    for (int c = 1; c <= fareColumns; ++c)
        line += ",c" + QByteArray::number(c);
    return line + "\r\n";
}

} // namespace

QByteArray routeRecordsToCsv(const std::vector<fare::FareRow> &records, bool bom,
                             const std::map<int, QString> *englishNames)
{
    QByteArray out = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    // About 1 KiB a line, header included. This spares reallocations but sets no limit, since
    // longer rows still make the array grow.
    out.reserve(static_cast<qsizetype>(records.size() + 1) * 1024);
    out += headerLine(englishNames != nullptr);
    auto appendNumber = [&out](int value) {
        // The longest 32-bit int, -2147483648, takes 11 characters, so it fits. to_chars writes no
        // terminating zero, hence the explicit length in the append.
        char number[12];
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        out.append(number, end - number);
    };
    for (size_t i = 0; i < records.size(); ++i) {
        const fare::FareRow &record = records[i];
        appendNumber(static_cast<int>(i + 1));
        out.append(',').append(csvField(record.Chimei)).append(',');
        if (englishNames) {
            // The map is keyed by row number from 1, not by index. A row without an English name
            // still gets an empty field, which keeps the columns after it in place.
            const auto name = englishNames->find(static_cast<int>(i + 1));
            out.append(csvField(name == englishNames->end() ? QString() : name->second)).append(',');
        }
        appendNumber(record.SeiriNo);
        for (qint16 column : record.Columns) {
            out.append(',');
            appendNumber(column);
        }
        out.append("\r\n");
    }
    return out;
}

QByteArray routeCsvTemplate(int rows, int fareColumns)
{
    QByteArray out = headerLine(false, fareColumns);
    // With fareColumns 3 the row number is followed by 5 commas, giving the 6 fields row, name,
    // seiri_no, c1, c2 and c3.
    const QByteArray emptyCells(fareColumns + 2, ',');  // name, seiri_no and the fares
    for (int r = 1; r <= rows; ++r)
        out += QByteArray::number(r) + emptyCells + "\r\n";
    return out;
}

} // namespace routetool
