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

#include <cstdint>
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
    int size() const
    {
        if (!splitDone_)
            splitTo(SIZE_MAX);
        return int(fields_);
    }
    // The field at index, or an empty view beyond the row's end.
    QByteArrayView field(int index) const
    {
        // A negative index (a column the header lacks) is beyond every row
        // as an unsigned one, so the common case takes one comparison.
        if (size_t(index) >= fields_) {
            if (index < 0 || splitDone_)
                return {};
            splitTo(size_t(index));
            if (size_t(index) >= fields_)
                return {};
        }
        const Span span = spans_[size_t(index)];
        return QByteArrayView(base_ + span.begin, qsizetype(span.end - span.begin));
    }
    int fieldLine(int index) const;  // the line the field ends on

private:
    friend class CsvRowReader;
    struct Span {
        size_t begin;
        size_t end;
    };
    void clear();
    // A line without quotes is split at its commas only as far as its
    // fields are asked for: a filter that looks at the first field of a row
    // it turns down never has the rest of the line searched.
    void startLine(const char *data, size_t body, size_t readable, bool trimCarriageReturn);
    void splitTo(size_t index) const;
    void addSpan(Span span) const;
    // A field of a line without quotes from begin to end, blanks trimmed as
    // libcsv trims them.
    static Span trimmedSpan(const char *line, size_t begin, size_t end, bool trimCarriageReturn)
    {
        // Every blank is a control byte or the space: one comparison passes
        // over the other bytes.
        const auto blank = [trimCarriageReturn](char c) {
            return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || (c == '\r' && trimCarriageReturn));
        };
        while (begin < end && blank(line[begin]))
            ++begin;
        while (end > begin && blank(line[end - 1]))
            --end;
        return {begin, end};
    }

    int line_ = 0;
    std::string bytes_;                // of the fields libcsv parsed
    // Of each field from base_, blanks trimmed: the first fields_ of spans_,
    // which only grows, so that a field is stored without a check of its own.
    mutable std::vector<Span> spans_;
    mutable size_t fields_ = 0;
    std::vector<int> lines_;           // of each field libcsv parsed
    const char *base_ = nullptr;       // bytes_, or the start of a line split at its commas
    // Of a line split at its commas; its fields are views into it.
    const char *lineStart_ = nullptr;
    size_t lineBody_ = 0;            // bytes before the line end
    size_t readable_ = 0;            // bytes from the line's start that may be read
    mutable size_t fieldBegin_ = 0;  // of the field after the last comma found
    mutable size_t scanned_ = 0;     // bytes looked at for commas so far
    mutable bool splitDone_ = true;  // every field of the line is known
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

    // A line without quotes that starts a row is split on its commas as
    // libcsv would split it, and never handed to libcsv. With a filter, it
    // is shown to the filter first, and a row the filter turns down goes no
    // further, so a reader that wants a few rows of a long file passes over
    // the others at the speed of a search for the commas before the fields
    // the filter reads. Every other row is parsed by libcsv.
    void setRowFilter(RowFilter filter) { filter_ = std::move(filter); }
    // Tells that the filter's verdict follows from a row's first field
    // alone (the trip_id of a stop time): a line without quotes that starts
    // with the first field of the last row turned down and a comma is passed
    // over without being split or shown to the filter, as files list such
    // rows together.
    void setFilterByFirstField(bool byFirstField) { filterByFirstField_ = byFirstField; }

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
    qsizetype start(QByteArrayView head, bool atEnd);
    bool startWithHead(bool atEnd);
    bool parseBytes(QByteArrayView bytes);
    // hasQuote and hasCr: whether the line holds a quote, a CR.
    bool parseLine(const char *data, size_t length, size_t readable, bool endsLine, bool hasQuote, bool hasCr);
    bool splitLine(const char *data, size_t length, size_t readable);
    bool turnedDownBefore(const char *data, size_t length) const;  // once turnedDownKnown_
    void passOver(const char *data, size_t length, bool hasCr);
    void noteBareCarriageReturns(const char *data, size_t length, bool endsLine, bool hasQuote, bool hasCr);
    bool fail(Fault fault, int line);

    csv_parser parser_;
    CsvLimits limits_;
    RowHandler handler_;
    RowFilter filter_;
    bool filterByFirstField_ = false;
    bool turnedDownKnown_ = false;  // turnedDown_ holds the first field of a row turned down
    std::string turnedDown_;
    CsvRow row_;
    CsvRow split_;  // a line without quotes, split at its commas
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
