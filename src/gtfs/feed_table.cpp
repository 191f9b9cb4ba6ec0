/*
 * Carries the bytes of FeedSource::read through a CsvRowReader to the handlers of a loader. The
 * first row becomes the TableHeader and goes to onHeader, where the loader learns its column
 * numbers; later rows are checked for width and go to onRow. The header outlives the rows, since
 * each TableRow refers to it. An absent file makes readTable return false, which readRequiredTable
 * turns into an error, while a malformed one throws with its name and line.
 */
#include "gtfs/feed_table.h"

#include "gtfs/import_error.h"

#include <QStringList>

#include <exception>
#include <optional>

namespace gtfs {
namespace {

// readTable gives these limits to the reader and faultText quotes them, so the messages follow a
// change made here.
constexpr fare::CsvLimits kLimits{64 * 1024, 1024};

QString bareCarriageReturnNote(const QString &fileName, const QList<int> &lines)
{
    // Names ten lines at most and counts the others: 13 lines give ten numbers and "ほか 3 行".
    QStringList numbers;
    for (int line : lines.mid(0, 10))
        numbers.append(QString::number(line));
    if (lines.size() > 10)
        numbers.append(QStringLiteral("ほか %1 行").arg(lines.size() - 10));
    return QStringLiteral("%1 %2 行目：レコードの途中に CR だけの改行があります。項目の中の改行として読みました"
                          "（地名と放送では空白になります）。")
        .arg(fileName, numbers.join(QStringLiteral("、")));
}

QString faultText(const QString &fileName, const fare::CsvRowReader &reader)
{
    using Fault = fare::CsvRowReader::Fault;
    // For an unclosed quote this is the line where the field began, so that message also gives
    // lastLine, where the file ended.
    const int line = reader.faultLine();
    switch (reader.fault()) {
    case Fault::BadQuote:
        return QStringLiteral("%1 %2 行目：引用符（\"）の使い方が正しくありません（閉じた引用符の後ろに文字がある、"
                              "または引用符で囲まない項目の中に引用符があります）。")
            .arg(fileName).arg(line);
    case Fault::UnclosedQuote:
        return QStringLiteral("%1 %2 行目：引用符で囲んだ項目の途中でファイルが終わっています（%3 行目からの項目です）。")
            .arg(fileName).arg(reader.lastLine()).arg(line);
    case Fault::LongLine:
        return QStringLiteral("%1 %2 行目：行が %3 バイトより長いです。GTFS のファイルではありません。")
            .arg(fileName).arg(line).arg(kLimits.maxLineBytes);
    case Fault::ManyFields:
        return QStringLiteral("%1 %2 行目：項目が %3 個より多いです。").arg(fileName).arg(line).arg(kLimits.maxFields);
    case Fault::Memory:
    case Fault::None:
        break;
    }
    return QStringLiteral("%1 %2 行目：メモリーが足りません。").arg(fileName).arg(line);
}

// Writers often drop trailing empty fields; a field beyond the header with
// text in it means a shifted row, which would read wrong values.
void checkWidth(const TableHeader &header, const fare::CsvRow &row)
{
    // Goes from the right, so empty fields at the end are passed over. Under a header of 4
    // columns, a,b,c,d,x, has 6 fields: the last is empty, the fifth holds x, and the message
    // speaks of 5 fields.
    for (int i = row.size() - 1; i >= header.size(); --i)
        if (!row.field(i).isEmpty())
            throw ImportError(QStringLiteral("%1 %2 行目：項目が %3 個ありますが、見出しは %4 列です（「%5」）。")
                                  .arg(header.fileName()).arg(row.line()).arg(i + 1).arg(header.size())
                                  .arg(QString::fromUtf8(row.field(i))));
}

} // namespace

// Names are trimmed, so a heading with blanks around it is still found. size_ keeps the width that
// checkWidth measures rows against.
TableHeader::TableHeader(const QString &fileName, const fare::CsvRow &row) : fileName_(fileName), size_(row.size())
{
    for (int i = 0; i < row.size(); ++i)
        columns_.insert(QString::fromUtf8(row.field(i)).trimmed(), i);
}

// For columns a loader cannot do without. Optional ones go through column, whose negative result
// the loader keeps.
int TableHeader::requireColumn(const QString &name) const
{
    const int index = column(name);
    if (index < 0)
        throw ImportError(QStringLiteral("%1 1 行目：列「%2」がありません。").arg(fileName_, name));
    return index;
}

QString TableRow::where() const
{
    return QStringLiteral("%1 %2 行目").arg(header_.fileName()).arg(line());
}

bool readTable(const FeedSource &source, const QString &fileName, const HeaderHandler &onHeader,
               const RowHandler &onRow, const RowFilter &filter, const QString &filterKey)
{
    // Stays empty until the first row arrives, which is how the row handler and the filter tell
    // the header from data.
    std::optional<TableHeader> header;
    // An error of a handler stops the reader and is thrown once libcsv has
    // returned: it never unwinds through the C library.
    std::exception_ptr failure;
    // The handler tells the reader it is given to how the filter decides,
    // once the header is known.
    fare::CsvRowReader reader(kLimits, [&](const fare::CsvRow &row) {
        try {
            if (!header) {
                header.emplace(fileName, row);
                onHeader(*header);
                // With the key trip_id, a header that starts with trip_id gives column 0 and true;
                // one that starts with stop_id gives false. A caller may name a key only if its
                // filter judges by that column alone.
                reader.setFilterByFirstField(filter && !filterKey.isEmpty() && header->column(filterKey) == 0);
                return true;
            }
            checkWidth(*header, row);
            onRow(TableRow(*header, row));
            return true;
        } catch (...) {
            failure = std::current_exception();
            return false;
        }
    });
    // The header row has to pass unasked: the filter uses column numbers that onHeader has not set
    // yet.
    if (filter)
        reader.setRowFilter([&](const fare::CsvRow &row) { return !header || filter(TableRow(*header, row)); });
    // When feed returns false the source stops handing out chunks but still returns true, so
    // present speaks only of the file's existence.
    const bool present = source.read(fileName, [&](QByteArrayView bytes) { return reader.feed(bytes); });
    if (failure)
        std::rethrow_exception(failure);
    if (!present)
        return false;
    if (!reader.finish())
        throw ImportError(faultText(fileName, reader));
    // Reached by a file without any row, such as an empty one. A header with no rows below it is a
    // valid table, and onRow is then never called.
    if (!header)
        throw ImportError(QStringLiteral("%1 1 行目：見出しの行がありません。").arg(fileName));
    if (!reader.bareCarriageReturnLines().isEmpty())
        source.addNote(bareCarriageReturnNote(fileName, reader.bareCarriageReturnLines()));
    return true;
}

void readRequiredTable(const FeedSource &source, const QString &fileName, const HeaderHandler &onHeader,
                       const RowHandler &onRow, const RowFilter &filter, const QString &filterKey)
{
    if (!readTable(source, fileName, onHeader, onRow, filter, filterKey))
        throw ImportError(QStringLiteral("%1：フィード %2 にありません。").arg(fileName, source.path()));
}

} // namespace gtfs
