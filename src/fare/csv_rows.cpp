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

QByteArrayView CsvRow::field(int index) const
{
    if (index < 0 || index >= size())
        return {};
    const size_t start = index == 0 ? 0 : ends_[size_t(index) - 1];
    return QByteArrayView(bytes_.data() + start, qsizetype(ends_[size_t(index)] - start));
}

int CsvRow::fieldLine(int index) const
{
    return index >= 0 && index < size() ? lines_[size_t(index)] : line_;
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
        row.line_ = reader->line_;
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
    if (reader->fault_ == Fault::None && !reader->stopped_ && !allEmpty(row))
        reader->stopped_ = !reader->handler_(row);
    row.bytes_.clear();
    row.ends_.clear();
    row.lines_.clear();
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
// exactly as libcsv would split it, blanks trimmed.
bool CsvRowReader::filteredOut(const char *data, size_t length, bool endsLine, bool hasQuote)
{
    if (!filter_ || quoted_ || hasQuote || !endsLine || lineBytes_ != qsizetype(length))
        return false;
    const auto blank = [this](char c) { return c == ' ' || c == '\t' || (c == '\r' && lineEnd_ == '\n'); };
    split_.line_ = line_;
    split_.bytes_.clear();
    split_.ends_.clear();
    split_.lines_.clear();
    const char *end = data + length - 1;  // before the line end
    for (const char *at = data;;) {
        const char *comma = static_cast<const char *>(std::memchr(at, ',', size_t(end - at)));
        const char *stop = comma ? comma : end;
        const char *first = at;
        const char *last = stop;
        while (first < last && blank(*first))
            ++first;
        while (last > first && blank(last[-1]))
            --last;
        split_.bytes_.append(first, size_t(last - first));
        split_.ends_.push_back(split_.bytes_.size());
        split_.lines_.push_back(line_);
        if (!comma)
            break;
        at = comma + 1;
    }
    return int(split_.ends_.size()) <= limits_.maxFields && (allEmpty(split_) || !filter_(split_));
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
    const bool hasQuote = std::memchr(data, '"', length) != nullptr;
    const bool skip = filteredOut(data, length, endsLine, hasQuote);
    noteBareCarriageReturns(data, length, endsLine, hasQuote);
    if (skip) {
        lineEnded_ = true;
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

bool CsvRowReader::feed(QByteArrayView bytes)
{
    if (fault_ != Fault::None || stopped_)
        return false;
    if (!started_) {
        started_ = true;
        if (bytes.startsWith("\xEF\xBB\xBF"))
            bytes = bytes.sliced(3);
        if (!bytes.contains('\n') && bytes.contains('\r'))
            lineEnd_ = '\r';
        csv_set_term_func(&parser_, lineEnd_ == '\n' ? isLineFeed : isCarriageReturn);
        csv_set_space_func(&parser_, lineEnd_ == '\n' ? isBlankOrCarriageReturn : isBlank);
    }
    // One line at a time, so that every field knows its line.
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
    if (csv_fini(&parser_, onField, onRow, this) != 0)
        return fail(Fault::UnclosedQuote, lastRowLine_ + 1);
    return fault_ == Fault::None;
}

} // namespace fare
