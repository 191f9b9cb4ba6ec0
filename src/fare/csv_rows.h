#pragma once
// A CSV stream split into rows of byte fields with libcsv, each row and field
// knowing the line of the input it comes from, so that a message can point
// at it. The bytes may come in chunks of any size; nothing of the input is
// kept beyond the row being read, so a reader keeps only what it needs.
//
// Line ends are LF or CR LF; a CR before a LF, or at either end of an
// unquoted field, is trimmed like a blank, and a CR inside an unquoted field
// stays in the field (the rows that hold one are listed, as an editor's
// stray line break). Input whose first line ends in a CR alone is of CR
// line ends. A UTF-8 byte-order mark at the start is skipped. Lines whose
// fields are all empty give no row.
//
// Fields are bytes in the input's encoding: a CSV in UTF-8 or in CP932 splits
// the same way, because no CP932 trail byte is a comma, quote or line end.

#include <QByteArrayView>
#include <QList>

#include <csv.h>

#include <functional>
#include <string>
#include <vector>

namespace fare {

struct CsvLimits {
    qsizetype maxLineBytes = 64 * 1024;  // of one line of the input
    int maxFields = 1024;                // of one row
};

// One row while the handler runs; its views end with the call.
class CsvRow {
public:
    int line() const { return line_; }  // 1-based line where the row starts
    int size() const;
    // The field at index, or an empty view beyond the row's end.
    QByteArrayView field(int index) const;
    int fieldLine(int index) const;  // the line the field ends on

private:
    friend class CsvRowReader;
    void clear();
    // A line shown to a row filter is split only as far as it looks.
    bool splitNext() const;

    int line_ = 0;
    mutable std::string bytes_;
    mutable std::vector<size_t> ends_;
    mutable std::vector<int> lines_;
    mutable const char *rest_ = nullptr;  // of the line not split yet, or null
    const char *end_ = nullptr;           // of that line, before its line end
    bool trimCarriageReturn_ = false;
};

class CsvRowReader {
public:
    enum class Fault {
        None,
        BadQuote,       // text after a closing quote, or a quote inside an unquoted field
        UnclosedQuote,  // the input ends inside a quoted field
        LongLine,       // a line longer than maxLineBytes
        ManyFields,     // a row with more than maxFields fields
        Memory,         // libcsv could not grow its buffer
    };
    // Returns false to stop reading (the reader then takes no more bytes).
    using RowHandler = std::function<bool(const CsvRow &)>;
    // Returns false for a row that the handler would not keep.
    using RowFilter = std::function<bool(const CsvRow &)>;

    CsvRowReader(const CsvLimits &limits, RowHandler handler);
    ~CsvRowReader();
    CsvRowReader(const CsvRowReader &) = delete;
    CsvRowReader &operator=(const CsvRowReader &) = delete;

    // A line without quotes that starts a row is split on its commas and
    // shown to filter first; a row it turns down is not parsed, so a reader
    // that wants a few rows of a long file passes over the others at the
    // speed of a search for the line end. Every other row is parsed by
    // libcsv and handed to the handler as before.
    void setRowFilter(RowFilter filter) { filter_ = std::move(filter); }

    // Reads the next bytes; false once a fault is met or the handler stopped.
    bool feed(QByteArrayView bytes);
    // Ends the input; false on a fault (an unclosed quote, say).
    bool finish();

    Fault fault() const { return fault_; }
    // The line at fault; for an unclosed quote the line where its row starts.
    int faultLine() const { return faultLine_; }
    // The last line read so far.
    int lastLine() const { return line_; }
    bool stopped() const { return stopped_; }
    // The lines where a CR stands alone inside a record, in order.
    const QList<int> &bareCarriageReturnLines() const { return bareCrLines_; }

private:
    static void onField(void *data, size_t length, void *self);
    static void onRow(int, void *self);
    bool start(bool atEnd);
    bool parseBytes(QByteArrayView bytes);
    bool parseLine(const char *data, size_t length, bool endsLine);
    bool filteredOut(const char *data, size_t length, bool endsLine, bool hasQuote);
    void noteBareCarriageReturns(const char *data, size_t length, bool endsLine, bool hasQuote);
    bool fail(Fault fault, int line);

    csv_parser parser_;
    CsvLimits limits_;
    RowHandler handler_;
    RowFilter filter_;
    CsvRow row_;
    CsvRow split_;  // a line as the filter sees it
    bool started_ = false;     // the first bytes (BOM, line ends) have been looked at
    QByteArray head_;          // the first bytes until then
    char lineEnd_ = '\n';
    bool lineEnded_ = false;   // the last byte fed ended a line
    int line_ = 1;
    int lastRowLine_ = 0;      // the line where the last row ended
    int rowLine_ = 0;          // the line where the row being read started, 0 before it
    qsizetype lineBytes_ = 0;  // of the line being read
    bool quoted_ = false;      // inside quotes at the end of what was fed
    bool stopped_ = false;
    Fault fault_ = Fault::None;
    int faultLine_ = 0;
    QList<int> bareCrLines_;
};

} // namespace fare
