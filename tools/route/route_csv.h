#pragma once
// Route records as CSV for spreadsheets: a header
// "row,name,seiri_no,c1,...,c150" and one line per record.

#include "fare/fare_table.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace fare {
class CsvRow;
}

namespace routetool {

enum class CsvEncoding { Utf8, Cp932 };

struct CsvError {
    int line = 0;    // 1-based physical line of the input
    int column = 0;  // 1-based field of that line, 0 for the whole line
    QString columnName;  // the header's name of that column, if known
    QString description;
};

// UTF-8 CSV with CR LF line ends (RFC 4180); fields are quoted only where
// a reader would otherwise split or trim them. With bom the text starts
// with a byte-order mark, which some spreadsheets need to see UTF-8. With
// englishNames a column name_en after name holds them (by row, 1-based).
QByteArray routeRecordsToCsv(const std::vector<fare::FareRow> &records, bool bom = false,
                             const std::map<int, QString> *englishNames = nullptr);

// The header and rows of a route CSV with every cell empty but row: a
// template to fill in, with fare columns c1 to c<fareColumns>.
QByteArray routeCsvTemplate(int rows, int fareColumns);

struct RouteCsv {
    std::vector<fare::FareRow> records;
    // By row (1-based), when the CSV has a name_en column; nothing without one.
    std::optional<std::map<int, QString>> englishNames;
};

// A CSV written by routeRecordsToCsv or edited from it, read as a stream.
// The header names row, name and seiri_no once each and any of c1 to c150
// and name_en, in any order; a fare column it leaves out is empty. Each
// record's `row` is its position (1, 2, ...). A UTF-8 byte-order mark is
// skipped. Lines whose fields are all empty are ignored, and so are columns
// after the named ones whose header and cells are empty (a spreadsheet
// leaves them); an empty number cell is 0. Reading stops at the first line
// that breaks what a route can hold (more than 301 records, a line longer
// than 256 KiB, more than 1024 cells), so only the route itself is kept.
// finish gives nothing (and *error says where) for a malformed line, a
// missing or unknown column, a number that is not a whole number in
// -32768..32767, a name that CP932 cannot hold or more than 301 records.
class RouteCsvReader {
public:
    // Without an encoding it is UTF-8 when the input starts with a
    // byte-order mark or is valid UTF-8, else CP932 (what a Japanese
    // spreadsheet saves as "CSV").
    explicit RouteCsvReader(std::optional<CsvEncoding> encoding);
    ~RouteCsvReader();

    // False from the first line at fault on; finish then says what it is.
    bool feed(QByteArrayView bytes);
    std::optional<RouteCsv> finish(CsvError *error);

    // The encoding the input is read in, as far as it has been fed.
    CsvEncoding encoding() const;
    // Whether what was fed is valid UTF-8 with more than ASCII in it: read
    // as CP932, its text would come out as other characters.
    bool isUtf8BeyondAscii() const;

private:
    struct State;
    bool keep(const fare::CsvRow &row);
    bool tokenFault();

    std::unique_ptr<State> state_;
};

// The same on bytes already read.
std::optional<RouteCsv> routeCsvFromBytes(const QByteArray &bytes, std::optional<CsvEncoding> encoding, CsvError *error);
std::optional<std::vector<fare::FareRow>> routeRecordsFromCsv(const QByteArray &bytes, CsvEncoding encoding,
                                                              CsvError *error);

// The encoding a RouteCsvReader without one reads bytes in.
CsvEncoding detectCsvEncoding(const QByteArray &bytes);

// The text of an error: line, column and column name where known, then the description.
QString describeCsvError(const CsvError &error);

} // namespace routetool
