#include "fare/csv_rows.h"

#include <algorithm>
#include <cstring>

namespace fare {
namespace {

int isLineFeed(unsigned char c)
{
    return c == '\n';
}

int isCarriageReturn(unsigned char c)
{
    return c == '\r';
}

int isBlankOrCarriageReturn(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

int isBlank(unsigned char c)
{
    return c == ' ' || c == '\t';
}

bool allEmpty(const CsvRow &row)
{
    for (int i = 0; i < row.size(); ++i)
        if (!row.field(i).trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

int CsvRow::size() const
{
    while (splitNext()) {
    }
    return int(ends_.size());
}

void CsvRow::clear()
{
    bytes_.clear();
    ends_.clear();
    lines_.clear();
    rest_ = nullptr;
}

// The next field of a line without quotes, blanks trimmed as libcsv trims
// them; false once the line is split.
bool CsvRow::splitNext() const
{
    if (!rest_)
        return false;
    const char *comma = static_cast<const char *>(std::memchr(rest_, ',', size_t(end_ - rest_)));
    const char *first = rest_;
    const char *last = comma ? comma : end_;
    const auto blank = [this](char c) { return c == ' ' || c == '\t' || (c == '\r' && trimCarriageReturn_); };
    while (first < last && blank(*first))
        ++first;
    while (last > first && blank(last[-1]))
        --last;
    bytes_.append(first, size_t(last - first));
    ends_.push_back(bytes_.size());
    lines_.push_back(line_);
    rest_ = comma ? comma + 1 : nullptr;
    return true;
}

QByteArrayView CsvRow::field(int index) const
{
    while (index >= int(ends_.size()) && splitNext()) {
    }
    if (index < 0 || index >= int(ends_.size()))
        return {};
    const size_t start = index == 0 ? 0 : ends_[size_t(index) - 1];
    return QByteArrayView(bytes_.data() + start, qsizetype(ends_[size_t(index)] - start));
}

int CsvRow::fieldLine(int index) const
{
    (void)field(index);  // splits the line that far
    return index >= 0 && index < int(ends_.size()) ? lines_[size_t(index)] : line_;
}

CsvRowReader::CsvRowReader(const CsvLimits &limits, RowHandler handler)
    : limits_(limits), handler_(std::move(handler))
{
    // csv_init fails only for a null parser and allocates nothing.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI);
}

CsvRowReader::~CsvRowReader()
{
    csv_free(&parser_);
}

bool CsvRowReader::fail(Fault fault, int line)
{
    if (fault_ == Fault::None) {
        fault_ = fault;
        faultLine_ = line;
    }
    return false;
}

void CsvRowReader::onField(void *data, size_t length, void *self)
{
    auto *reader = static_cast<CsvRowReader *>(self);
    CsvRow &row = reader->row_;
    if (reader->fault_ != Fault::None || reader->stopped_)
        return;
    if (row.ends_.empty())
        row.line_ = reader->rowLine_ ? reader->rowLine_ : reader->line_;
    if (int(row.ends_.size()) >= reader->limits_.maxFields) {
        reader->fail(Fault::ManyFields, row.line_);
        return;
    }
    if (length > 0)
        row.bytes_.append(static_cast<const char *>(data), length);
    row.ends_.push_back(row.bytes_.size());
    row.lines_.push_back(reader->line_);
}

void CsvRowReader::onRow(int, void *self)
{
    auto *reader = static_cast<CsvRowReader *>(self);
    CsvRow &row = reader->row_;
    reader->lastRowLine_ = reader->line_;
    reader->rowLine_ = 0;
    if (reader->fault_ == Fault::None && !reader->stopped_ && !allEmpty(row))
        reader->stopped_ = !reader->handler_(row);
    row.clear();
}

// A CR that neither ends the line nor sits inside quotes; the quote state
// carries over from line to line.
void CsvRowReader::noteBareCarriageReturns(const char *data, size_t length, bool endsLine, bool hasQuote)
{
    const size_t body = endsLine && length >= 2 && data[length - 2] == '\r' ? length - 2 : length;
    const bool hasCarriageReturn = lineEnd_ == '\n' && std::memchr(data, '\r', body);
    if (!hasCarriageReturn) {
        if (hasQuote)
            quoted_ ^= (std::count(data, data + length, '"') % 2) != 0;
        return;
    }
    bool noted = false;
    for (size_t i = 0; i < length; ++i) {
        if (data[i] == '"')
            quoted_ = !quoted_;
        else if (data[i] == '\r' && i < body && !quoted_ && !noted) {
            bareCrLines_.append(line_);
            noted = true;
        }
    }
}

// A whole line that starts a row and holds no quote splits at its commas
// exactly as libcsv would split it, blanks trimmed; the filter splits only
// as many fields as it reads.
bool CsvRowReader::filteredOut(const char *data, size_t length, bool endsLine, bool hasQuote)
{
    if (!filter_ || quoted_ || hasQuote || !endsLine || lineBytes_ != qsizetype(length))
        return false;
    split_.clear();
    split_.line_ = line_;
    split_.rest_ = data;
    split_.end_ = data + length - 1;  // before the line end
    split_.trimCarriageReturn_ = lineEnd_ == '\n';
    return !filter_(split_);
}

bool CsvRowReader::parseLine(const char *data, size_t length, bool endsLine)
{
    if (lineEnded_) {
        ++line_;
        lineBytes_ = 0;
    }
    lineBytes_ += qsizetype(length);
    if (lineBytes_ > limits_.maxLineBytes + 2)
        return fail(Fault::LongLine, line_);
    // A row starts on the line of its first byte that is no blank.
    if (rowLine_ == 0 && std::any_of(data, data + length, [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; }))
        rowLine_ = line_;
    const bool hasQuote = std::memchr(data, '"', length) != nullptr;
    const bool skip = filteredOut(data, length, endsLine, hasQuote);
    noteBareCarriageReturns(data, length, endsLine, hasQuote);
    if (skip) {
        lineEnded_ = true;
        rowLine_ = 0;
        return true;
    }
    if (csv_parse(&parser_, data, length, onField, onRow, this) != length) {
        if (fault_ == Fault::None)
            fail(csv_error(&parser_) == CSV_EPARSE ? Fault::BadQuote : Fault::Memory, line_);
        return false;
    }
    lineEnded_ = endsLine;
    return fault_ == Fault::None && !stopped_;
}

// The first bytes decide: a byte-order mark is skipped, and the first line
// end tells LF (or CR LF) from CR alone. Until they are known the bytes wait.
bool CsvRowReader::start(bool atEnd)
{
    const QByteArrayView head(head_);
    const bool bomKnown = head.size() >= 3 || !QByteArrayView("\xEF\xBB\xBF").startsWith(head);
    qsizetype end = head_.indexOf('\n') >= 0 && (head_.indexOf('\r') < 0 || head_.indexOf('\n') < head_.indexOf('\r'))
        ? head_.indexOf('\n')
        : head_.indexOf('\r');
    const bool endKnown = end >= 0 && (head_[end] == '\n' || end + 1 < head_.size());
    if (!atEnd && !(bomKnown && endKnown) && head_.size() < limits_.maxLineBytes)
        return false;
    started_ = true;
    if (head_.startsWith("\xEF\xBB\xBF")) {
        head_.remove(0, 3);
        // The line end was found before the mark went.
        if (end >= 0)
            end -= 3;
    }
    if (end >= 0 && head_.at(end) == '\r' && end + 1 < head_.size() && head_.at(end + 1) != '\n')
        lineEnd_ = '\r';
    csv_set_term_func(&parser_, lineEnd_ == '\n' ? isLineFeed : isCarriageReturn);
    csv_set_space_func(&parser_, lineEnd_ == '\n' ? isBlankOrCarriageReturn : isBlank);
    return true;
}

bool CsvRowReader::feed(QByteArrayView bytes)
{
    if (fault_ != Fault::None || stopped_)
        return false;
    if (!started_) {
        head_.append(bytes.data(), bytes.size());
        if (!start(false))
            return true;
        const QByteArray head = std::move(head_);
        head_.clear();
        return parseBytes(head);
    }
    return parseBytes(bytes);
}

// One line at a time, so that every field knows its line.
bool CsvRowReader::parseBytes(QByteArrayView bytes)
{
    const char *data = bytes.data();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const void *end = std::memchr(data, lineEnd_, left);
        const size_t length = end ? size_t(static_cast<const char *>(end) - data) + 1 : left;
        if (!parseLine(data, length, end != nullptr))
            return false;
        data += length;
        left -= length;
    }
    return true;
}

bool CsvRowReader::finish()
{
    if (fault_ != Fault::None || stopped_)
        return fault_ == Fault::None;
    if (!started_) {
        start(true);
        const QByteArray head = std::move(head_);
        head_.clear();
        if (!parseBytes(head))
            return fault_ == Fault::None;
    }
    if (csv_fini(&parser_, onField, onRow, this) != 0)
        return fail(Fault::UnclosedQuote, rowLine_ ? rowLine_ : lastRowLine_ + 1);
    return fault_ == Fault::None;
}

} // namespace fare
