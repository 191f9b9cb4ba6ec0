#include "gtfs/csv_table.h"

#include "gtfs/import_error.h"

#include <csv.h>

namespace gtfs {
namespace {

// Collects libcsv's callbacks into rows. The parser is fed one line at a
// time so that each row knows the line it came from.
struct Collector {
    int currentLine = 1;
    CsvRow pending;
    std::vector<CsvRow> rows;
};

void onField(void *data, size_t length, void *context)
{
    auto *c = static_cast<Collector *>(context);
    if (c->pending.fields.isEmpty())
        c->pending.line = c->currentLine;
    c->pending.fields.append(QString::fromUtf8(static_cast<const char *>(data), qsizetype(length)));
}

void onRow(int, void *context)
{
    auto *c = static_cast<Collector *>(context);
    c->rows.push_back(std::move(c->pending));
    c->pending = CsvRow();
}

QByteArray withoutByteOrderMark(const QByteArray &bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
}

int isLineFeed(unsigned char c)
{
    return c == '\n';
}

// A CR before a LF, or one that a line break cut off, is trimmed like a blank.
int isBlankOrCarriageReturn(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The lines (1-based) with a CR that neither ends the line (CR LF) nor sits
// inside quotes: an editor's stray line break in the middle of a record.
QList<int> linesWithBareCarriageReturns(const QByteArray &bytes)
{
    QList<int> lines;
    int line = 1;
    bool quoted = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c == '"')
            quoted = !quoted;
        else if (c == '\n')
            ++line;
        else if (c == '\r' && !quoted && (i + 1 == bytes.size() || bytes.at(i + 1) != '\n')
                 && (lines.isEmpty() || lines.constLast() != line))
            lines.append(line);
    }
    return lines;
}

QString bareCarriageReturnNote(const QString &fileName, const QList<int> &lines)
{
    QStringList numbers;
    for (int line : lines.mid(0, 10))
        numbers.append(QString::number(line));
    if (lines.size() > 10)
        numbers.append(QStringLiteral("ほか %1 行").arg(lines.size() - 10));
    return QStringLiteral("%1 %2 行目：レコードの途中に CR だけの改行があります。項目の中の改行として読みました"
                          "（地名と放送では空白になります）。")
        .arg(fileName, numbers.join(QStringLiteral("、")));
}

std::vector<CsvRow> parseRows(const QString &fileName, const QByteArray &bytes, QStringList *notes)
{
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw ImportError(QStringLiteral("%1：CSV の読み取りを始められません。").arg(fileName));
    // Lines end in LF or CR LF; a lone CR ends a record only in a file of
    // CR line ends, which holds no LF at all.
    const char lineEnd = bytes.contains('\n') ? '\n' : '\r';
    if (lineEnd == '\n') {
        csv_set_term_func(&parser, isLineFeed);
        csv_set_space_func(&parser, isBlankOrCarriageReturn);
        if (const QList<int> lines = linesWithBareCarriageReturns(bytes); !lines.isEmpty())
            notes->append(bareCarriageReturnNote(fileName, lines));
    }
    Collector collector;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    bool ok = true;
    while (ok && start < size) {
        qsizetype end = bytes.indexOf(lineEnd, start);
        end = end < 0 ? size : end + 1;
        const size_t length = size_t(end - start);
        ok = csv_parse(&parser, data + start, length, onField, onRow, &collector) == length;
        if (ok)
            ++collector.currentLine;
        start = end;
    }
    bool finished = ok;
    if (ok)
        finished = csv_fini(&parser, onField, onRow, &collector) == 0;
    csv_free(&parser);
    if (!ok)
        throw ImportError(QStringLiteral("%1 %2 行目：引用符（\"）の使い方が正しくありません（閉じた引用符の後ろに文字がある、"
                                         "または引用符で囲まない項目の中に引用符があります）。")
                              .arg(fileName).arg(collector.currentLine));
    if (!finished)
        throw ImportError(QStringLiteral("%1 %2 行目：引用符で囲んだ項目の途中でファイルが終わっています。")
                              .arg(fileName).arg(collector.currentLine - 1));
    return std::move(collector.rows);
}

} // namespace

CsvTable CsvTable::parse(const QString &fileName, const QByteArray &bytes)
{
    CsvTable table;
    table.fileName_ = fileName;
    std::vector<CsvRow> rows = parseRows(fileName, withoutByteOrderMark(bytes), &table.notes_);
    if (rows.empty())
        throw ImportError(QStringLiteral("%1 1 行目：見出しの行がありません。").arg(fileName));
    const QStringList header = rows.front().fields;
    for (int i = 0; i < header.size(); ++i)
        table.columns_.insert(header.at(i).trimmed(), i);
    table.rows_.reserve(rows.size() - 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        CsvRow &row = rows[i];
        // Writers often drop trailing empty fields; a field beyond the header
        // with text in it means a shifted row, which would read wrong values.
        while (row.fields.size() > header.size()) {
            if (!row.fields.constLast().isEmpty())
                throw ImportError(QStringLiteral("%1 %2 行目：項目が %3 個ありますが、見出しは %4 列です（「%5」）。")
                                      .arg(fileName).arg(row.line).arg(row.fields.size())
                                      .arg(header.size()).arg(row.fields.constLast()));
            row.fields.removeLast();
        }
        while (row.fields.size() < header.size())
            row.fields.append(QString());
        table.rows_.push_back(std::move(row));
    }
    return table;
}

int CsvTable::requireColumn(const QString &name) const
{
    const int index = column(name);
    if (index < 0)
        throw ImportError(QStringLiteral("%1 1 行目：列「%2」がありません。").arg(fileName_, name));
    return index;
}

QString CsvTable::where(const CsvRow &row) const
{
    return QStringLiteral("%1 %2 行目").arg(fileName_).arg(row.line);
}

} // namespace gtfs
