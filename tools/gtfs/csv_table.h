#pragma once
// One CSV file of a feed (UTF-8, optional byte-order mark, header line),
// parsed with libcsv. Every row remembers its line in the file so that a
// message can point at it.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace gtfs {

struct CsvRow {
    int line = 0;         // 1-based line of the file where the row starts
    QStringList fields;   // as many as the header has columns
};

class CsvTable {
public:
    // Parses bytes of the file named fileName; throws ImportError on a
    // malformed file (an unclosed quote, text after a closing quote) or a
    // missing header.
    static CsvTable parse(const QString &fileName, const QByteArray &bytes);

    const QString &fileName() const { return fileName_; }
    const std::vector<CsvRow> &rows() const { return rows_; }

    // Index of a column, or -1 when the header lacks it.
    int column(const QString &name) const { return columns_.value(name, -1); }
    // Index of a column the import cannot do without; throws ImportError
    // naming the file when the header lacks it.
    int requireColumn(const QString &name) const;

    // The field of row at column, or an empty text when column is -1.
    static QString field(const CsvRow &row, int column)
    {
        return column < 0 ? QString() : row.fields.at(column);
    }

    // Warnings about what the table was read as (a stray CR in a record).
    const QStringList &notes() const { return notes_; }

    // "stops.txt line 7" for messages.
    QString where(const CsvRow &row) const;

private:
    QString fileName_;
    QHash<QString, int> columns_;
    std::vector<CsvRow> rows_;
    QStringList notes_;
};

} // namespace gtfs
