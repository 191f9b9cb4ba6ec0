#pragma once
// Route records as CSV for spreadsheets: a header
// "row,name,seiri_no,c1,...,c150" and one line per record.

#include "fare/fare_table.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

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
// with a byte-order mark, which some spreadsheets need to see UTF-8.
QByteArray routeRecordsToCsv(const std::vector<fare::FareRow> &records, bool bom = false);

// The records of a CSV written by routeRecordsToCsv or edited from it. The
// header names every column once, in any order; each record's `row` is its
// position (1, 2, ...). A UTF-8 byte-order mark is skipped. Lines whose
// fields are all empty are ignored, and so are columns after the named ones
// whose header and cells are empty (a spreadsheet leaves them); an empty
// number cell is 0. Nothing is returned (and *error says where) for a
// malformed line, a missing or unknown column, a number that is not a whole
// number in -32768..32767, a name that CP932 cannot hold or more than 301
// records.
std::optional<std::vector<fare::FareRow>> routeRecordsFromCsv(const QByteArray &bytes, CsvEncoding encoding,
                                                              CsvError *error);

// The encoding of a CSV that nobody names: UTF-8 when it starts with a
// byte-order mark or its bytes are valid UTF-8, else CP932 (what a Japanese
// spreadsheet saves as "CSV").
CsvEncoding detectCsvEncoding(const QByteArray &bytes);

// Whether the bytes are valid UTF-8 with more than ASCII in them: read as
// CP932, their text would come out as other characters.
bool isUtf8BeyondAscii(const QByteArray &bytes);

// The text of an error: line, column and column name where known, then the description.
QString describeCsvError(const CsvError &error);

} // namespace routetool
