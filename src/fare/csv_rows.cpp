#include "fare/csv_rows.h"

#include <algorithm>
#include <bit>
#include <cstdint>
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

// The high bit of each byte of word that is a comma: x is zero where the
// byte is a comma, and adding 0x7F to the low seven bits of a byte reaches
// its high bit unless all eight bits are clear.
std::uint64_t commaBytes(std::uint64_t word)
{
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = word ^ 0x2C2C2C2C2C2C2C2Cull;
    return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// A field with text in it: more than the blanks and line breaks that
// QByteArray::trimmed removes. Most fields show it at their first byte.
bool hasText(QByteArrayView field)
{
    return std::any_of(field.begin(), field.end(), [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r';
    });
}

// A line of blanks and line ends only.
bool allBlank(const char *data, size_t length)
{
    return std::all_of(data, data + length, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

bool allEmpty(const CsvRow &row)
{
    // Nearly every row has text in its first field: the rest of the line
    // need not be split for this.
    if (hasText(row.field(0)))
        return false;
    for (int i = 1; i < row.size(); ++i)
        if (hasText(row.field(i)))
            return false;
    return true;
}

} // namespace

void CsvRow::clear()
{
    bytes_.clear();
    fields_ = 0;
    lines_.clear();
    base_ = nullptr;
    lineStart_ = nullptr;
    splitDone_ = true;
}

void CsvRow::startLine(const char *data, size_t body, size_t readable, bool trimCarriageReturn)
{
    fields_ = 0;
    base_ = data;
    lineStart_ = data;
    // The CR of a CR LF would be trimmed from the last field; it goes now.
    lineBody_ = trimCarriageReturn && body > 0 && data[body - 1] == '\r' ? body - 1 : body;
    readable_ = readable;
    fieldBegin_ = 0;
    scanned_ = 0;
    splitDone_ = false;
    trimCarriageReturn_ = trimCarriageReturn;
}

// Finds commas from where the last call stopped until the field at index
// ends, eight bytes at a time where a word's bytes are in order; at the end
// of the line the last field is added. A word may reach past the line into
// the bytes after it, which are read but not split. The members are read
// into locals once: every byte read could otherwise alias them.
void CsvRow::splitTo(size_t index) const
{
    const char *const line = lineStart_;
    const size_t body = lineBody_;
    const bool trimCr = trimCarriageReturn_;
    size_t count = fields_;
    size_t begin = fieldBegin_;
    // The rest of the line, of n bytes, has at most n + 1 fields.
    const size_t most = count + (body - scanned_) + 1;
    if (spans_.size() < most)
        spans_.resize(std::max(most, 2 * spans_.size()));
    Span *const spans = spans_.data();
    const auto splitAt = [&](size_t comma) {
        spans[count++] = trimmedSpan(line, begin, comma, trimCr);
        begin = comma + 1;
    };
    size_t i = scanned_;
    if constexpr (std::endian::native == std::endian::little) {
        // Words start before the line's end with eight bytes left to read.
        const size_t words = readable_ >= 8 ? std::min(body, readable_ - 7) : 0;
        // A line of three words or less is split whole at once: a second
        // call would cost more than its commas.
        const bool whole = body <= 24;
        for (; i < words && (count <= index || whole); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, line + i, 8);
            std::uint64_t commas = commaBytes(word);
            if (body - i < 8)
                commas &= (std::uint64_t(1) << (8 * (body - i))) - 1;
            for (; commas != 0; commas &= commas - 1)
                splitAt(i + size_t(std::countr_zero(commas)) / 8);
        }
        i = std::min(i, body);
    }
    for (; i < body && count <= index; ++i)
        if (line[i] == ',')
            splitAt(i);
    fieldBegin_ = begin;
    scanned_ = i;
    if (i < body) {
        fields_ = count;
        return;
    }
    spans[count++] = trimmedSpan(line, begin, body, trimCr);
    fields_ = count;
    splitDone_ = true;
}

void CsvRow::addSpan(Span span) const
{
    if (fields_ == spans_.size())
        spans_.resize(std::max<size_t>(16, 2 * spans_.size()));
    spans_[fields_++] = span;
}

int CsvRow::fieldLine(int index) const
{
    if (lineStart_)
        return line_;
    return index >= 0 && index < int(lines_.size()) ? lines_[size_t(index)] : line_;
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
    if (row.fields_ == 0)
        row.line_ = reader->rowLine_ ? reader->rowLine_ : reader->line_;
    if (int(row.fields_) >= reader->limits_.maxFields) {
        reader->fail(Fault::ManyFields, row.line_);
        return;
    }
    const size_t begin = row.bytes_.size();
    if (length > 0)
        row.bytes_.append(static_cast<const char *>(data), length);
    row.addSpan({begin, row.bytes_.size()});
    row.lines_.push_back(reader->line_);
}

void CsvRowReader::onRow(int, void *self)
{
    auto *reader = static_cast<CsvRowReader *>(self);
    CsvRow &row = reader->row_;
    row.base_ = row.bytes_.data();
    reader->lastRowLine_ = reader->line_;
    reader->rowLine_ = 0;
    if (reader->fault_ == Fault::None && !reader->stopped_ && !allEmpty(row))
        reader->stopped_ = !reader->handler_(row);
    row.clear();
}

// A CR that neither ends the line nor sits inside quotes; the quote state
// carries over from line to line.
void CsvRowReader::noteBareCarriageReturns(const char *data, size_t length, bool endsLine, bool hasQuote, bool hasCr)
{
    const size_t body = endsLine && length >= 2 && data[length - 2] == '\r' ? length - 2 : length;
    const bool hasCarriageReturn = hasCr && lineEnd_ == '\n' && std::memchr(data, '\r', body);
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
// exactly as libcsv would split it, blanks trimmed. A row the filter keeps
// goes to the handler as libcsv's rows do: after the limit on fields, and
// only with text in it.
bool CsvRowReader::splitLine(const char *data, size_t length, size_t readable)
{
    lineEnded_ = true;
    rowLine_ = 0;
    split_.startLine(data, length - 1, readable, lineEnd_ == '\n');
    split_.line_ = line_;
    if (filter_ && !filter_(split_)) {
        if (filterByFirstField_) {
            const QByteArrayView first = split_.field(0);
            turnedDown_.assign(first.data(), size_t(first.size()));
            turnedDownKnown_ = true;
        }
        return true;
    }
    if (split_.size() > limits_.maxFields)
        return fail(Fault::ManyFields, line_);
    // Nearly every line starts with text, which settles both questions.
    const unsigned char first = static_cast<unsigned char>(data[0]);
    const bool startsWithText = first > ' ' && first != ',';
    if (startsWithText || !allBlank(data, length))
        lastRowLine_ = line_;
    if (startsWithText || !allEmpty(split_))
        stopped_ = !handler_(split_);
    return !stopped_;
}

// Whether the line starts with the first field of the last row the filter
// turned down and then a comma, so that the filter would turn it down too.
bool CsvRowReader::turnedDownBefore(const char *data, size_t length) const
{
    const size_t key = turnedDown_.size();
    if (length <= key || data[key] != ',')
        return false;
    for (size_t i = 0; i < key; ++i)
        if (data[i] != turnedDown_[i])
            return false;
    return true;
}

// A whole line without quotes that turnedDownBefore tells the filter would
// turn down: counted, and searched for a stray CR, without being split.
void CsvRowReader::passOver(const char *data, size_t length, bool hasCr)
{
    ++line_;
    lineBytes_ = qsizetype(length);
    if (hasCr)
        noteBareCarriageReturns(data, length, true, false, true);
}

bool CsvRowReader::parseLine(const char *data, size_t length, size_t readable, bool endsLine, bool hasQuote, bool hasCr)
{
    if (lineEnded_) {
        ++line_;
        lineBytes_ = 0;
    }
    lineBytes_ += qsizetype(length);
    if (lineBytes_ > limits_.maxLineBytes + 2)
        return fail(Fault::LongLine, line_);
    const bool wholeLine = !quoted_ && !hasQuote && endsLine && lineBytes_ == qsizetype(length);
    if (hasQuote || hasCr)
        noteBareCarriageReturns(data, length, endsLine, hasQuote, hasCr);
    if (wholeLine)
        return splitLine(data, length, readable);
    // A row starts on the line of its first byte that is no blank.
    if (rowLine_ == 0 && !allBlank(data, length))
        rowLine_ = line_;
    if (csv_parse(&parser_, data, length, onField, onRow, this) != length) {
        if (fault_ == Fault::None)
            fail(csv_error(&parser_) == CSV_EPARSE ? Fault::BadQuote : Fault::Memory, line_);
        return false;
    }
    lineEnded_ = endsLine;
    return fault_ == Fault::None && !stopped_;
}

// The first bytes decide: a byte-order mark is skipped, and the first line
// end tells LF (or CR LF) from CR alone. Returns the bytes of the mark, or
// -1 while the bytes do not tell yet.
qsizetype CsvRowReader::start(QByteArrayView head, bool atEnd)
{
    const bool bomKnown = head.size() >= 3 || !QByteArrayView("\xEF\xBB\xBF").startsWith(head);
    const qsizetype lineFeed = head.indexOf('\n');
    const qsizetype carriageReturn = head.indexOf('\r');
    const qsizetype end = lineFeed >= 0 && (carriageReturn < 0 || lineFeed < carriageReturn) ? lineFeed : carriageReturn;
    const bool endKnown = end >= 0 && (head[end] == '\n' || end + 1 < head.size());
    if (!atEnd && !(bomKnown && endKnown) && head.size() < limits_.maxLineBytes)
        return -1;
    started_ = true;
    if (end >= 0 && head[end] == '\r' && end + 1 < head.size() && head[end + 1] != '\n')
        lineEnd_ = '\r';
    csv_set_term_func(&parser_, lineEnd_ == '\n' ? isLineFeed : isCarriageReturn);
    csv_set_space_func(&parser_, lineEnd_ == '\n' ? isBlankOrCarriageReturn : isBlank);
    return head.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

bool CsvRowReader::feed(QByteArrayView bytes)
{
    if (fault_ != Fault::None || stopped_)
        return false;
    if (started_)
        return parseBytes(bytes);
    // Nearly always the first bytes tell at once, and are read where they are.
    if (head_.isEmpty()) {
        if (const qsizetype mark = start(bytes, false); mark >= 0)
            return parseBytes(bytes.sliced(mark));
    }
    head_.append(bytes.data(), bytes.size());
    return startWithHead(false);
}

// Starts with the bytes held until they told; true while reading goes on.
bool CsvRowReader::startWithHead(bool atEnd)
{
    const qsizetype mark = start(head_, atEnd);
    if (mark < 0)
        return true;
    const QByteArray head = std::move(head_);
    head_.clear();
    return parseBytes(QByteArrayView(head).sliced(mark));
}

// One line at a time, so that every field knows its line. Quotes and CRs
// (where a LF ends the lines) are searched for in the whole of the bytes,
// not line by line: most files have none.
bool CsvRowReader::parseBytes(QByteArrayView bytes)
{
    const char *data = bytes.data();
    size_t left = size_t(bytes.size());
    // An empty input may have no bytes at all to point at.
    const auto next = [&](char c) { return left > 0 ? static_cast<const char *>(std::memchr(data, c, left)) : nullptr; };
    const char *quote = next('"');
    const char *cr = lineEnd_ == '\n' ? next('\r') : nullptr;
    while (left > 0) {
        const void *end = std::memchr(data, lineEnd_, left);
        const size_t length = end ? size_t(static_cast<const char *>(end) - data) + 1 : left;
        if (quote && quote < data)
            quote = next('"');
        if (cr && cr < data)
            cr = next('\r');
        // The CR of a CR LF that ends the line is no stray one.
        const bool hasCr = cr && cr < data + length && !(end && cr == data + length - 2);
        const bool hasQuote = quote && quote < data + length;
        if (turnedDownKnown_ && end && lineEnded_ && !quoted_ && !hasQuote && qsizetype(length) <= limits_.maxLineBytes + 2
            && turnedDownBefore(data, length))
            passOver(data, length, hasCr);
        else if (!parseLine(data, length, left, end != nullptr, hasQuote, hasCr))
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
    if (!started_ && !startWithHead(true))
        return fault_ == Fault::None;
    if (csv_fini(&parser_, onField, onRow, this) != 0)
        return fail(Fault::UnclosedQuote, rowLine_ ? rowLine_ : lastRowLine_ + 1);
    return fault_ == Fault::None;
}

} // namespace fare
