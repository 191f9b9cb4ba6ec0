#pragma once
// Route files byte by byte for tests, written independently of the encoder
// under test so that a layout fault shows in both directions.

#include "fare/fare_table.h"
#include "helperlib/cp932.h"

#include <QByteArray>

#include <vector>

namespace fare::testing {

inline void putInt16(QByteArray &out, int value)
{
    const auto bits = static_cast<quint16>(value);
    out.append(static_cast<char>(bits & 0xFF));
    out.append(static_cast<char>(bits >> 8));
}

inline void putRecord(QByteArray &out, const QByteArray &nameBytes, const FareRow &row)
{
    putInt16(out, static_cast<int>(nameBytes.size()));
    out.append(nameBytes);
    putInt16(out, row.SeiriNo);
    for (qint16 column : row.Columns)
        putInt16(out, column);
}

// A count (which may disagree with the records) followed by the records.
inline QByteArray routeBytes(int count, const std::vector<FareRow> &records)
{
    QByteArray out;
    putInt16(out, count);
    for (const FareRow &row : records)
        putRecord(out, helperlib::toCp932(row.Chimei), row);
    return out;
}

inline QByteArray routeBytes(const std::vector<FareRow> &records)
{
    return routeBytes(static_cast<int>(records.size()), records);
}

// Record i of a made-up route: every field differs from every other
// record's, and some columns are negative.
inline FareRow sampleRecord(int i, const QString &prefix = QStringLiteral("停留所"))
{
    FareRow row;
    row.Chimei = prefix + QString::number(i);
    row.SeiriNo = static_cast<qint16>(i);
    for (int c = 1; c <= kFareColumns; ++c)
        row.Columns[static_cast<size_t>(c - 1)] = static_cast<qint16>(i * 151 + c);
    return row;
}

inline std::vector<FareRow> sampleRecords(int count, const QString &prefix = QStringLiteral("停留所"))
{
    std::vector<FareRow> records;
    for (int i = 1; i <= count; ++i)
        records.push_back(sampleRecord(i, prefix));
    return records;
}

} // namespace fare::testing
