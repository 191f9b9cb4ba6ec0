#pragma once
// One CSV file of a feed (UTF-8, optional byte-order mark, header line) read
// as a stream of rows: the reader sees the header once, then each row while
// it is read, and keeps only what it needs. Fields stay bytes; a reader
// turns into text only what it keeps.

#include "gtfs/feed_source.h"

#include "fare/csv_rows.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>

#include <functional>

namespace gtfs {

class TableHeader {
public:
    TableHeader(const QString &fileName, const fare::CsvRow &row);

    const QString &fileName() const { return fileName_; }
    int size() const { return size_; }
    // Index of a column, or -1 when the header lacks it.
    int column(const QString &name) const { return columns_.value(name, -1); }
    // Index of a column the import cannot do without; throws ImportError
    // naming the file when the header lacks it.
    int requireColumn(const QString &name) const;

private:
    QString fileName_;
    QHash<QString, int> columns_;
    int size_ = 0;
};

// A data row while its handler runs.
class TableRow {
public:
    TableRow(const TableHeader &header, const fare::CsvRow &row) : header_(header), row_(row) {}

    int line() const { return row_.line(); }
    // The field at column, empty when column is -1 or the row ends before it.
    QByteArrayView field(int column) const { return row_.field(column); }
    QByteArray bytes(int column) const { return field(column).toByteArray(); }
    QString text(int column) const { return QString::fromUtf8(field(column)); }
    // "stops.txt 7 行目" for messages.
    QString where() const;

private:
    const TableHeader &header_;
    const fare::CsvRow &row_;
};

using HeaderHandler = std::function<void(const TableHeader &)>;
using RowHandler = std::function<void(const TableRow &)>;
// Returns false for a row that onRow would pass over; such a row may then
// never be parsed (see fare::CsvRowReader::setRowFilter). It must not throw.
using RowFilter = std::function<bool(const TableRow &)>;

// Reads fileName of the feed: onHeader once, then onRow for every row with
// text in it. False when the feed has no such file. Throws ImportError on a
// malformed file (an unclosed quote, text after a closing quote, a line
// longer than 64 KiB, a row with more fields than its header has columns
// and text in them), a missing header, or what a handler throws. A stray CR
// inside a record becomes a note of the source.
// With filterKey, the filter's verdict follows from that column alone, and
// where it is the first column the rows after one turned down that have
// the same value there are passed over without a look (see
// fare::CsvRowReader::setFilterByFirstField).
bool readTable(const FeedSource &source, const QString &fileName, const HeaderHandler &onHeader,
               const RowHandler &onRow, const RowFilter &filter = {}, const QString &filterKey = {});
// The same for a file the import cannot do without; throws ImportError
// naming it when absent.
void readRequiredTable(const FeedSource &source, const QString &fileName, const HeaderHandler &onHeader,
                       const RowHandler &onRow, const RowFilter &filter = {}, const QString &filterKey = {});

} // namespace gtfs
