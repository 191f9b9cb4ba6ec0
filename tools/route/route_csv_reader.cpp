#include "route_csv.h"

#include "fare/route_file.h"
#include "helperlib/cp932.h"

#include <csv.h>

#include <QHash>
#include <QStringDecoder>

#include <algorithm>

#include <array>
#include <limits>

namespace routetool {

namespace {

// Logical columns: row, name, seiri_no, then c1..c150.
constexpr int kRowColumn = 0;
constexpr int kNameColumn = 1;
constexpr int kSeiriNoColumn = 2;
constexpr int kFirstFareColumn = 3;
constexpr int kLogicalColumns = kFirstFareColumn + fare::kFareColumns;

QString logicalName(int logical)
{
    switch (logical) {
    case kRowColumn: return QStringLiteral("row");
    case kNameColumn: return QStringLiteral("name");
    case kSeiriNoColumn: return QStringLiteral("seiri_no");
    default: return QStringLiteral("c%1").arg(logical - kFirstFareColumn + 1);
    }
}

// The logical column a header names, or kLogicalColumns for none.
int logicalColumnOf(const QString &name)
{
    static const QHash<QString, int> columns = [] {
        QHash<QString, int> byName;
        for (int logical = 0; logical < kLogicalColumns; ++logical)
            byName.insert(logicalName(logical), logical);
        return byName;
    }();
    return columns.value(name, kLogicalColumns);
}

struct CsvField {
    QString text;
    int line = 0;
};
using CsvRow = std::vector<CsvField>;

struct Tokens {
    std::vector<CsvRow> rows;
    CsvRow current;
    int line = 1;
    int lastRowEndLine = 0;
};

void onField(void *field, size_t length, void *data)
{
    auto *tokens = static_cast<Tokens *>(data);
    const char *text = field ? static_cast<const char *>(field) : "";
    tokens->current.push_back({QString::fromUtf8(text, static_cast<qsizetype>(length)), tokens->line});
}

void onRowEnd(int, void *data)
{
    auto *tokens = static_cast<Tokens *>(data);
    tokens->rows.push_back(std::move(tokens->current));
    tokens->current.clear();
    tokens->lastRowEndLine = tokens->line;
}

bool fail(CsvError *error, int line, int column, const QString &description, const QString &columnName = {})
{
    if (error)
        *error = {line, column, columnName, description};
    return false;
}

// Splits the text into rows of fields with libcsv. The text is fed a line at
// a time so that every field knows the line it ended on.
std::optional<std::vector<CsvRow>> tokenize(const QByteArray &utf8, CsvError *error)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        fail(error, 0, 0, QStringLiteral("CSV の読み取りを始められません。"));
        return std::nullopt;
    }
    Tokens tokens;
    bool ok = true;
    int failedLine = 0;
    qsizetype at = 0;
    while (ok && at < utf8.size()) {
        qsizetype next = utf8.indexOf('\n', at);
        next = next < 0 ? utf8.size() : next + 1;
        const size_t length = static_cast<size_t>(next - at);
        ok = csv_parse(&parser, utf8.constData() + at, length, onField, onRowEnd, &tokens) == length;
        failedLine = tokens.line++;
        at = next;
    }
    // The last line's fields, when no line break ends it, come out of
    // csv_fini: they belong to that line, not to the one after.
    if (ok && !utf8.isEmpty() && !utf8.endsWith('\n'))
        --tokens.line;
    if (ok && csv_fini(&parser, onField, onRowEnd, &tokens) != 0) {
        ok = false;
        failedLine = tokens.lastRowEndLine + 1;  // where the unfinished record began
    }
    csv_free(&parser);
    if (!ok) {
        fail(error, failedLine, 0,
             QStringLiteral("引用符（\"）の使い方が正しくありません（引用符の中に引用符を書くときは \"\" と二つ続けます。閉じていない引用符もこの誤りになります）。"));
        return std::nullopt;
    }
    return std::move(tokens.rows);
}

bool isBlankRow(const CsvRow &row)
{
    for (const CsvField &field : row) {
        if (!field.text.trimmed().isEmpty())
            return false;
    }
    return true;
}

using ColumnMap = std::array<int, kLogicalColumns>;  // logical column -> field index

std::optional<ColumnMap> mapHeader(const CsvRow &header, CsvError *error)
{
    ColumnMap map;
    map.fill(-1);
    // Spreadsheets leave columns without a name after the last one.
    size_t named = header.size();
    while (named > 0 && header[named - 1].text.trimmed().isEmpty())
        --named;
    for (size_t i = 0; i < named; ++i) {
        const QString name = header[i].text.trimmed().toLower();
        const int logical = logicalColumnOf(name);
        const int column = static_cast<int>(i) + 1;
        if (logical == kLogicalColumns) {
            fail(error, header[i].line, column,
                 QStringLiteral("見出し「%1」は列の名前ではありません（row, name, seiri_no, c1 から c150）。").arg(header[i].text));
            return std::nullopt;
        }
        if (map[static_cast<size_t>(logical)] >= 0) {
            fail(error, header[i].line, column, QStringLiteral("見出し「%1」が二度あります。").arg(name));
            return std::nullopt;
        }
        map[static_cast<size_t>(logical)] = static_cast<int>(i);
    }
    for (int logical = 0; logical < kLogicalColumns; ++logical) {
        if (map[static_cast<size_t>(logical)] < 0) {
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
    qsizetype digitsFrom = (trimmed.startsWith(u'-') || trimmed.startsWith(u'+')) ? 1 : 0;
    if (trimmed.size() == digitsFrom || trimmed.size() - digitsFrom > 6)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < trimmed.size(); ++i) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9')
            return std::nullopt;
    }
    const int value = trimmed.toInt();
    if (value < std::numeric_limits<qint16>::min() || value > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return static_cast<qint16>(value);
}

class RecordReader {
public:
    RecordReader(const CsvRow &fields, const ColumnMap &map, int record, CsvEncoding encoding, bool decodingFailed,
                 CsvError *error)
        : fields_(fields), map_(map), record_(record), encoding_(encoding), decodingFailed_(decodingFailed),
          error_(error) {}

    bool read(fare::FareRow *out)
    {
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
    const CsvField &field(int logical) const { return fields_[static_cast<size_t>(map_[static_cast<size_t>(logical)])]; }
    int columnOf(int logical) const { return map_[static_cast<size_t>(logical)] + 1; }

    bool failAt(int logical, const QString &what)
    {
        return fail(error_, field(logical).line, columnOf(logical), what, logicalName(logical));
    }

    bool checkWidth()
    {
        const int line = fields_.back().line;
        const int width = static_cast<int>(fields_.size());
        if (width < kLogicalColumns) {
            int missing = 0;
            while (map_[static_cast<size_t>(missing)] != width)
                ++missing;
            return fail(error_, line, width + 1,
                        QStringLiteral("列がありません：見出しは %1 列、この行は %2 列です。")
                            .arg(kLogicalColumns)
                            .arg(width),
                        logicalName(missing));
        }
        // Columns beyond the named ones are what a spreadsheet leaves
        // behind; they may be there as long as they are empty.
        for (int i = kLogicalColumns; i < width; ++i) {
            const CsvField &extra = fields_[static_cast<size_t>(i)];
            if (!extra.text.trimmed().isEmpty())
                return fail(error_, extra.line, i + 1,
                            QStringLiteral("見出しのない列に「%1」があります：見出しの名前は %2 列です。")
                                .arg(extra.text)
                                .arg(kLogicalColumns));
        }
        return true;
    }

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
        qsizetype bad = 0;
        if (!helperlib::cp932CanEncode(*name, &bad)) {
            const bool pair = name->at(bad).isHighSurrogate();
            const QString character = name->mid(bad, pair ? 2 : 1);
            QString hint;
            if (character == QChar(QChar::ReplacementCharacter) && !decodingFailed_)
                hint = QStringLiteral("この文字は、to-csv が元の運賃データファイルで Shift_JIS として正しくなかった"
                                      "地名のバイトを置き換えたものです。地名を書き直してください。");
            else if (character == QChar(QChar::ReplacementCharacter))
                hint = encoding_ == CsvEncoding::Cp932
                    ? QStringLiteral("入力がこの文字の位置で正しい Shift_JIS（CP932）ではありません。")
                    : QStringLiteral("入力がこの文字の位置で正しい UTF-8 ではありません。CP932 の CSV には --encoding cp932 を付けてください。");
            return failAt(kNameColumn, QStringLiteral("%1 文字目「%2」（U+%3）は Shift_JIS（CP932）で表せません。%4")
                                           .arg(bad + 1)
                                           .arg(character)
                                           .arg(QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, u'0'))
                                           .arg(hint)
                                           .trimmed());
        }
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

QByteArray withoutByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

// The text as UTF-8; *failed tells whether some bytes were not text in the
// encoding (and became U+FFFD).
QByteArray toUtf8Text(const QByteArray &bytes, CsvEncoding encoding, bool *failed)
{
    if (encoding == CsvEncoding::Cp932) {
        const QString text = helperlib::fromCp932(bytes);
        *failed = text.contains(QChar(QChar::ReplacementCharacter));  // CP932 has no code for U+FFFD
        return text.toUtf8();
    }
    const QByteArray utf8 = withoutByteOrderMark(bytes);
    *failed = !isValidUtf8(utf8);
    return utf8;
}

} // namespace

std::optional<std::vector<fare::FareRow>> routeRecordsFromCsv(const QByteArray &bytes, CsvEncoding encoding,
                                                              CsvError *error)
{
    bool decodingFailed = false;
    std::optional<std::vector<CsvRow>> rows = tokenize(toUtf8Text(bytes, encoding, &decodingFailed), error);
    if (!rows)
        return std::nullopt;
    std::erase_if(*rows, isBlankRow);
    if (rows->empty()) {
        fail(error, 1, 0, QStringLiteral("見出しの行がありません。"));
        return std::nullopt;
    }
    const std::optional<ColumnMap> map = mapHeader(rows->front(), error);
    if (!map)
        return std::nullopt;
    std::vector<fare::FareRow> records;
    for (size_t i = 1; i < rows->size(); ++i) {
        const CsvRow &fields = (*rows)[i];
        const int record = static_cast<int>(i);
        if (record > fare::kFareRows) {
            fail(error, fields.front().line, 0,
                 QStringLiteral("レコードが %1 件を超えています（この行が %2 件目です）。").arg(fare::kFareRows).arg(record));
            return std::nullopt;
        }
        fare::FareRow row;
        if (!RecordReader(fields, *map, record, encoding, decodingFailed, error).read(&row))
            return std::nullopt;
        records.push_back(std::move(row));
    }
    return records;
}

CsvEncoding detectCsvEncoding(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || isValidUtf8(bytes) ? CsvEncoding::Utf8 : CsvEncoding::Cp932;
}

bool isUtf8BeyondAscii(const QByteArray &bytes)
{
    const bool beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    return beyondAscii && isValidUtf8(bytes);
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
