/*
 * Turns the bytes of a route CSV into records in two stages. While chunks arrive, feed tests them
 * as UTF-8 and passes them to the tokenizer, which hands each row back to keep; rows stay raw
 * bytes, because a late chunk can still change the detected encoding. After the last chunk, finish
 * picks the encoding, decodes the rows, maps the header to logical columns and lets a RecordReader
 * check and convert one record after another. Both stages share State, where a fault met while
 * feeding is kept and stops further input. Faults in the header or in a cell come to light only in
 * finish.
 */
#include "route_csv.h"

#include "fare/route_file.h"
#include "fare/route_names.h"
#include "helperlib/cp932.h"

#include "fare/csv_rows.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

#include <array>
#include <string>
#include <limits>

namespace routetool {

namespace {

// Logical columns: row, name, seiri_no, then c1..c150.
constexpr int kRowColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kSeiriNoColumn = 2;
constexpr int kFirstFareColumn = 3;
// With 150 fare columns this is 3 + 150 = 153, right after c150 at 152. The logical numbers are
// fixed and do not depend on the order of the columns in the CSV.
constexpr int kNameEnColumn = kFirstFareColumn + fare::kFareColumns;  // optional, the English name
constexpr int kLogicalColumns = kNameEnColumn + 1;

// A route has at most 301 records; a line holds at most the longest name
// (65535 CP932 bytes, fewer than 100 KiB of UTF-8) and the numbers.
constexpr fare::CsvLimits kLimits{256 * 1024, 1024};

// The fare columns count from 1: logical 3 is c1 and 152 is c150. The names are lower case, so a
// header has to be lowered before it is looked up.
QString logicalName(int logical)
{
    switch (logical) {
    case kRowColumn: return QStringLiteral("row");
    case kNameColumn: return QStringLiteral("name");
    case kSeiriNoColumn: return QStringLiteral("seiri_no");
    case kNameEnColumn: return QStringLiteral("name_en");
    default: return QStringLiteral("c%1").arg(logical - kFirstFareColumn + 1);
    }
}

// Only these must be in the header; a fare column left out is empty, and so 0.
bool isRequired(int logical)
{
    return logical == kRowColumn || logical == kNameColumn || logical == kSeiriNoColumn;
}

// The logical column a header names, or kLogicalColumns for none.
int logicalColumnOf(const QString &name)
{
    // Built once from logicalName, so the two directions cannot drift apart. kLogicalColumns is
    // one past the last valid number and so can stand for "none".
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> byName;
        for (int logical = 0; logical < kLogicalColumns; ++logical)
            byName.insert(logicalName(logical), logical);
        return byName;
    }();
    return columns.value(name, kLogicalColumns);
}

// The line belongs to the field and not to the row, because a quoted field may hold line breaks
// and push the fields after it onto later lines.
struct CsvField {
    QString text;
    int line = 0;
};
using CsvRow = std::vector<CsvField>;

// Always returns false, so a check can report and leave in one statement. error may be null; the
// outcome is the same without the details.
bool fail(CsvError *error, int line, int column, const QString &description, const QString &columnName = {})
{
    if (error)
        *error = {line, column, columnName, description};
    return false;
}

using ColumnMap = std::array<int, kLogicalColumns>;  // logical column -> field index

// Finds for each logical column the field that holds it. The header name,row,seiri_no,c2 gives row
// 1, name 0, seiri_no 2 and c2 (logical 4) 3; the rest stay -1. On success the fields 0 to named -
// 1 each belong to exactly one logical column, which checkWidth relies on.
std::optional<ColumnMap> mapHeader(const CsvRow &header, CsvError *error)
{
    ColumnMap map;
    // -1 marks a column the header leaves out, since 0 is a valid field index.
    map.fill(-1);
    // Spreadsheets leave columns without a name after the last one.
    size_t named = header.size();
    // Drops blank headers from the right end only. A blank one between named columns stays and is
    // refused below as an unknown name.
    while (named > 0 && header[named - 1].text.trimmed().isEmpty())
        --named;
    for (size_t i = 0; i < named; ++i) {
        const QString name = header[i].text.trimmed().toLower();
        const int logical = logicalColumnOf(name);
        const int column = static_cast<int>(i) + 1;
        if (logical == kLogicalColumns) {
            fail(error, header[i].line, column,
                 QStringLiteral("見出し「%1」は列の名前ではありません（row, name, seiri_no, c1 から c150, name_en）。").arg(header[i].text));
            return std::nullopt;
        }
        // Names are compared after trimming and lowering, so "C1" and "c1" count as the same
        // column given twice.
        if (map[static_cast<size_t>(logical)] >= 0) {
            fail(error, header[i].line, column, QStringLiteral("見出し「%1」が二度あります。").arg(name));
            return std::nullopt;
        }
        map[static_cast<size_t>(logical)] = static_cast<int>(i);
    }
    for (int logical = 0; logical < kLogicalColumns; ++logical) {
        if (isRequired(logical) && map[static_cast<size_t>(logical)] < 0) {
            // Column 0 blames the whole line, as a missing column has no place of its own.
            fail(error, header.empty() ? 1 : header.front().line, 0,
                 QStringLiteral("見出しに列「%1」がありません。").arg(logicalName(logical)));
            return std::nullopt;
        }
    }
    return map;
}

// A whole number in -32768..32767, blanks around it allowed.
std::optional<qint16> parseInt16(const QString &text)
{
    const QString trimmed = text.trimmed();
    // One sign is stepped over. The size test then refuses an empty text or a lone sign, and its
    // limit of six digits keeps toInt far from overflow while leaving room for leading zeros.
    qsizetype digitsFrom = (trimmed.startsWith(u'-') || trimmed.startsWith(u'+')) ? 1 : 0;
    if (trimmed.size() == digitsFrom || trimmed.size() - digitsFrom > 6)
        return std::nullopt;
    // Only the ASCII digits pass, so "1.0", "1,000" and full-width digits are refused. "32768"
    // gets through here and fails on the range below.
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

// Checks and converts one decoded line against the header's map. It keeps references to the fields
// and the map, so both must outlive it. englishName may be called only after read has succeeded,
// because field trusts the width that read has checked.
class RecordReader {
public:
    RecordReader(const CsvRow &fields, const ColumnMap &map, int record, CsvEncoding encoding, bool decodingFailed,
                 CsvError *error)
        : fields_(fields), map_(map), record_(record), encoding_(encoding), decodingFailed_(decodingFailed),
          error_(error) {}

    // The English name of the record, trimmed; empty when it has none.
    QString englishName() const { return fare::trimmedName(field(kNameEnColumn).text); }

    bool read(fare::FareRow *out)
    {
        // checkWidth has to come first: field indexes the line without a bounds check, and a short
        // line would be read past its end. The chain stops at the first fault, and *out may then
        // be partly filled.
        if (!checkWidth() || !checkRowNumber() || !readName(&out->Chimei)
            || !readNumber(kSeiriNoColumn, &out->SeiriNo))
            return false;
        for (int c = 0; c < fare::kFareColumns; ++c) {
            if (!readNumber(kFirstFareColumn + c, &out->Columns[static_cast<size_t>(c)]))
                return false;
        }
        return true;
    }

private:
    // A column the header leaves out reads as an empty cell.
    const CsvField &field(int logical) const
    {
        // One shared empty cell serves all columns left out, so field can return a reference in
        // either case.
        static const CsvField empty;
        const int index = map_[static_cast<size_t>(logical)];
        return index < 0 ? empty : fields_[static_cast<size_t>(index)];
    }
    // 1-based for messages. A column left out gives -1 + 1 = 0, which CsvError reads as the whole
    // line.
    int columnOf(int logical) const { return map_[static_cast<size_t>(logical)] + 1; }

    // The named columns of the header, which every line must have.
    int namedColumns() const { return *std::max_element(map_.begin(), map_.end()) + 1; }

    bool failAt(int logical, const QString &what)
    {
        return fail(error_, field(logical).line, columnOf(logical), what, logicalName(logical));
    }

    // Needs at least one field, as it takes the line number from the last one.
    bool checkWidth()
    {
        const int line = fields_.back().line;
        const int width = static_cast<int>(fields_.size());
        const int named = namedColumns();
        if (width < named) {
            int missing = 0;
            // The field at index width is the first one missing, and the search finds its name.
            // With the header row,name,seiri_no,c1 and a line of two fields, width is 2, so
            // seiri_no is reported at column 3. The loop ends because mapHeader leaves no gap
            // below named.
            while (map_[static_cast<size_t>(missing)] != width)
                ++missing;
            return fail(error_, line, width + 1,
                        QStringLiteral("列がありません：見出しは %1 列、この行は %2 列です。")
                            .arg(named)
                            .arg(width),
                        logicalName(missing));
        }
        // Columns beyond the named ones are what a spreadsheet leaves
        // behind; they may be there as long as they are empty.
        for (int i = named; i < width; ++i) {
            const CsvField &extra = fields_[static_cast<size_t>(i)];
            if (!extra.text.trimmed().isEmpty())
                return fail(error_, extra.line, i + 1,
                            QStringLiteral("見出しのない列に「%1」があります：見出しの名前は %2 列です。")
                                .arg(extra.text)
                                .arg(named));
        }
        return true;
    }

    // Comparing row with the position catches lines that were deleted, doubled or sorted: after 1
    // and 2, a line with 4 is refused because 3 is due. An empty cell is refused too, unlike in
    // the other number columns.
    bool checkRowNumber()
    {
        const std::optional<qint16> row = parseInt16(field(kRowColumn).text);
        if (!row || *row != record_)
            return failAt(kRowColumn, QStringLiteral("「%1」は %2 のはずです（row は 1 から順に付けた番号です）。")
                                          .arg(field(kRowColumn).text)
                                          .arg(record_));
        return true;
    }

    bool readName(QString *name)
    {
        *name = field(kNameColumn).text;
        // Receives the index of the first character that cannot be encoded; the message shows it
        // counted from 1.
        qsizetype bad = 0;
        if (!helperlib::cp932CanEncode(*name, &bad)) {
            // A character outside the basic plane takes two UTF-16 units. Both are cut out, so
            // that the message shows the whole character and its real code point.
            const bool pair = name->at(bad).isHighSurrogate();
            const QString character = name->mid(bad, pair ? 2 : 1);
            QString hint;
            // U+FFFD has two sources. If the input decoded without fault, the character stood in
            // the CSV itself; otherwise decoding put it there for bad bytes, and the hint points
            // to the encoding instead.
            if (character == QChar(QChar::ReplacementCharacter) && !decodingFailed_)
                hint = QStringLiteral("この文字は、to-csv が元の運賃データファイルで Shift_JIS として正しくなかった"
                                      "地名のバイトを置き換えたものです。地名を書き直してください。");
            else if (character == QChar(QChar::ReplacementCharacter))
                hint = encoding_ == CsvEncoding::Cp932
                    ? QStringLiteral("入力がこの文字の位置で正しい Shift_JIS（CP932）ではありません。")
                    : QStringLiteral("入力がこの文字の位置で正しい UTF-8 ではありません。CP932 の CSV には --encoding cp932 を付けてください。");
            // The code point is padded to four hex digits, so é appears as U+00E9.
            return failAt(kNameColumn, QStringLiteral("%1 文字目「%2」（U+%3）は Shift_JIS（CP932）で表せません。%4")
                                           .arg(bad + 1)
                                           .arg(character)
                                           .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'))
                                           .arg(hint)
                                           .trimmed());
        }
        // The limit counts CP932 bytes and not characters: a kanji takes two.
        const qsizetype bytes = helperlib::toCp932(*name).size();
        if (bytes > fare::kMaxNameBytes)
            return failAt(kNameColumn, QStringLiteral("名前が %1 バイトあります。%2 バイトまでです。")
                                           .arg(bytes)
                                           .arg(fare::kMaxNameBytes));
        return true;
    }

    // An empty cell is 0, as a spreadsheet shows a number left blank.
    bool readNumber(int logical, qint16 *out)
    {
        // Must come before parseInt16, which refuses an empty text. It also covers a fare column
        // the header leaves out, since field gives an empty cell for it.
        if (field(logical).text.trimmed().isEmpty()) {
            *out = 0;
            return true;
        }
        const std::optional<qint16> value = parseInt16(field(logical).text);
        if (!value)
            return failAt(logical, QStringLiteral("「%1」は -32768 から 32767 までの整数ではありません。")
                                       .arg(field(logical).text));
        *out = *value;
        return true;
    }

    const CsvRow &fields_;
    const ColumnMap &map_;
    int record_;
    CsvEncoding encoding_;
    bool decodingFailed_;  // the input held bytes that are not text in its encoding
    CsvError *error_;
};

// A row as the tokenizer gave it, before its encoding is known.
struct RawRow {
    // The fields 1, A and an empty one are kept as "1A" with ends 1, 2, 2; two equal ends mean an
    // empty field. ends and lines have one entry per field.
    std::string bytes;          // the fields one after another
    std::vector<size_t> ends;   // where each field ends in bytes
    std::vector<int> lines;
};

// Cuts the fields out of the joined bytes and converts each one. *failed is only ever set, not
// cleared, so one flag can gather the result over all rows. Bad UTF-8 is not noted here; finish
// takes that from the stream decoder.
CsvRow decoded(const RawRow &raw, CsvEncoding encoding, bool *failed)
{
    CsvRow row;
    row.reserve(raw.ends.size());
    size_t start = 0;
    for (size_t i = 0; i < raw.ends.size(); ++i) {
        const QByteArrayView field(raw.bytes.data() + start, qsizetype(raw.ends[i] - start));
        start = raw.ends[i];
        QString text = encoding == CsvEncoding::Cp932 ? helperlib::fromCp932(field.toByteArray()) : QString::fromUtf8(field);
        // CP932 has no code for U+FFFD, so one means bytes that were no text.
        if (encoding == CsvEncoding::Cp932 && text.contains(QChar(QChar::ReplacementCharacter)))
            *failed = true;
        row.push_back({std::move(text), raw.lines[i]});
    }
    return row;
}

bool isValidUtf8(QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error as well, which is right only because
    // bytes is the whole input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(decoder.decode(bytes));  // the decoder converts only into a text
    return !decoder.hasError();
}

} // namespace

// What lasts from one feed to the next. Once failed is set, error holds the reason and feed takes
// nothing more.
struct RouteCsvReader::State {
    explicit State(std::optional<CsvEncoding> forced) : forced(forced) {}

    std::optional<CsvEncoding> forced;
    std::vector<RawRow> rows;  // the header, then at most 301 records
    CsvError error;
    bool failed = false;
    bool started = false;
    bool byteOrderMark = false;
    bool beyondAscii = false;
    QStringDecoder utf8{QStringDecoder::Utf8};  // tells whether the input is valid UTF-8
    // Optional because it is put in place only in the constructor's body, where the callback to
    // keep can be made.
    std::optional<fare::CsvRowReader> tokens;
};

RouteCsvReader::RouteCsvReader(std::optional<CsvEncoding> encoding) : state_(std::make_unique<State>(encoding))
{
    // The callback holds this. That stays valid because a RouteCsvReader can be neither copied nor
    // moved: it owns a unique_ptr and declares its destructor.
    state_->tokens.emplace(kLimits, [this](const fare::CsvRow &row) { return keep(row); });
}

// Defined here and not in the header, since unique_ptr needs the full State to delete it.
RouteCsvReader::~RouteCsvReader() = default;

bool RouteCsvReader::keep(const fare::CsvRow &row)
{
    State &s = *state_;
    // The header is in rows too, so the size before adding is the number of the incoming record: 0
    // for the header, 1 for the first record. With a limit of 301, record 302 is the first one
    // refused.
    const int record = static_cast<int>(s.rows.size());
    if (record > fare::kFareRows) {
        fail(&s.error, row.line(), 0,
             QStringLiteral("レコードが %1 件を超えています（この行が %2 件目です）。").arg(fare::kFareRows).arg(record));
        s.failed = true;
        // False makes the tokenizer stop. The error is already filled in at this point, which feed
        // recognises by failed.
        return false;
    }
    RawRow raw;
    for (int i = 0; i < row.size(); ++i) {
        const QByteArrayView field = row.field(i);
        raw.bytes.append(field.data(), size_t(field.size()));
        raw.ends.push_back(raw.bytes.size());
        raw.lines.push_back(row.fieldLine(i));
    }
    s.rows.push_back(std::move(raw));
    return true;
}

bool RouteCsvReader::feed(QByteArrayView bytes)
{
    State &s = *state_;
    if (s.failed)
        return false;
    if (!s.started) {
        s.started = true;
        // Only the first call looks for the mark, so the first chunk has to hold all three of its
        // bytes.
        s.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
    }
    // The encoding tests run before the tokenizer, so they cover the full chunk even when a row in
    // it is refused.
    s.beyondAscii = s.beyondAscii || std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    // One bad sequence settles that the input is not UTF-8, so later chunks need no decoding. The
    // decoder keeps its state between calls, and a character split over two chunks is no error.
    if (!s.utf8.hasError())
        (void)QString(s.utf8.decode(bytes));  // the decoder converts only into a text
    if (s.tokens->feed(bytes))
        return true;
    // The tokenizer stops for a fault of its own or because keep refused a row. In the second case
    // the error is already set and must not be replaced.
    if (!s.failed)
        s.failed = tokenFault();
    return false;
}

// Puts the tokenizer's fault into State as a message. fail returns false, so !fail gives true for
// "a fault was recorded"; Fault::None gives false.
bool RouteCsvReader::tokenFault()
{
    State &s = *state_;
    using Fault = fare::CsvRowReader::Fault;
    const int line = s.tokens->faultLine();
    switch (s.tokens->fault()) {
    case Fault::BadQuote:
    case Fault::UnclosedQuote:
        return !fail(&s.error, line, 0,
                     QStringLiteral("引用符（\"）の使い方が正しくありません（引用符の中に引用符を書くときは \"\" と二つ続けます。閉じていない引用符もこの誤りになります）。"));
    case Fault::LongLine:
        return !fail(&s.error, line, 0, QStringLiteral("行が %1 バイトより長いです。").arg(kLimits.maxLineBytes));
    case Fault::ManyFields:
        return !fail(&s.error, line, 0, QStringLiteral("項目が %1 個より多いです。").arg(kLimits.maxFields));
    case Fault::Memory:
        return !fail(&s.error, line, 0, QStringLiteral("メモリーが足りません。"));
    case Fault::None:
        break;
    }
    return false;
}

// A forced encoding wins, then the byte-order mark, then validity. Without the first two the
// answer can turn from Utf8 to Cp932 as more is fed, so it is final only after the last chunk.
CsvEncoding RouteCsvReader::encoding() const
{
    const State &s = *state_;
    if (s.forced)
        return *s.forced;
    return s.byteOrderMark || !s.utf8.hasError() ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
}

bool RouteCsvReader::isUtf8BeyondAscii() const
{
    return state_->beyondAscii && !state_->utf8.hasError();
}

std::optional<RouteCsv> RouteCsvReader::finish(CsvError *error)
{
    State &s = *state_;
    if (!s.failed && !s.tokens->finish())
        s.failed = tokenFault();
    if (s.failed) {
        if (error)
            *error = s.error;
        return std::nullopt;
    }
    if (s.rows.empty()) {
        fail(error, 1, 0, QStringLiteral("見出しの行がありません。"));
        return std::nullopt;
    }
    const CsvEncoding used = encoding();
    // UTF-8 can be in use despite an error only when it was forced or a byte-order mark was seen.
    // For CP932 the flag starts false and decoded sets it.
    bool decodingFailed = used == CsvEncoding::Utf8 && s.utf8.hasError();
    std::vector<CsvRow> rows;
    // All rows are decoded before any is checked, so decodingFailed speaks for the whole input
    // when readName chooses its hint.
    for (const RawRow &raw : s.rows)
        rows.push_back(decoded(raw, used, &decodingFailed));
    const std::optional<ColumnMap> map = mapHeader(rows.front(), error);
    if (!map)
        return std::nullopt;
    RouteCsv csv;
    // An empty map says that the column exists without names, which is not the same as no map;
    // writeRoute decides by this whether to write a names file.
    if ((*map)[static_cast<size_t>(kNameEnColumn)] >= 0)
        csv.englishNames.emplace();
    // Row 0 is the header, so the index is also the 1-based record number that the row cell must
    // hold.
    for (size_t i = 1; i < rows.size(); ++i) {
        const int record = static_cast<int>(i);
        RecordReader reader(rows[i], *map, record, used, decodingFailed, error);
        fare::FareRow row;
        if (!reader.read(&row))
            return std::nullopt;
        csv.records.push_back(std::move(row));
        // Asked only after read has passed, as englishName needs the checked width. Records
        // without an English name get no entry.
        if (csv.englishNames && !reader.englishName().isEmpty())
            (*csv.englishNames)[record] = reader.englishName();
    }
    return csv;
}

std::optional<RouteCsv> routeCsvFromBytes(const QByteArray &bytes, std::optional<CsvEncoding> encoding, CsvError *error)
{
    RouteCsvReader reader(encoding);
    // The result can be ignored: a fault is kept in the reader, and finish reports it.
    reader.feed(bytes);
    return reader.finish(error);
}

std::optional<std::vector<fare::FareRow>> routeRecordsFromCsv(const QByteArray &bytes, CsvEncoding encoding,
                                                              CsvError *error)
{
    std::optional<RouteCsv> csv = routeCsvFromBytes(bytes, encoding, error);
    return csv ? std::optional(std::move(csv->records)) : std::nullopt;
}

CsvEncoding detectCsvEncoding(const QByteArray &bytes)
{
    // The mark decides by itself, even if later bytes are not valid UTF-8. Plain ASCII is valid
    // UTF-8 and so gives Utf8.
    return bytes.startsWith("\xEF\xBB\xBF") || isValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
}

QString describeCsvError(const CsvError &error)
{
    QString where = QStringLiteral("%1 行目").arg(error.line);
    if (error.column > 0)
        where += QStringLiteral(" %1 列目").arg(error.column);
    if (!error.columnName.isEmpty())
        where += QStringLiteral("（%1）").arg(error.columnName);
    return where + QStringLiteral("：") + error.description;
}

} // namespace routetool
