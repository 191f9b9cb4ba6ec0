/*
 * Turns a route's announcement records into file bytes and back, and finds the file on disk.
 * Reading runs from readAnnouncementFile(), which loads the bytes, through
 * parseAnnouncementFile(), which cuts them into lines, to parseLine(), which decodes one line and
 * takes its three items from an ItemReader in file order. One refused line refuses the whole file,
 * so a record's index stays that of its line. Writing passes each text through quotableText(), so
 * that no text can end its own item or line early.
 */
#include "announce/announcement_file.h"

#include "helperlib/cp932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace announce {

namespace {

// Only the ASCII blanks separate items: a full-width space belongs to the
// text.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

QStringView trimBlanks(QStringView s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

// Reads items left to right from one line.
class ItemReader {
public:
    explicit ItemReader(QStringView line) : line_(line) {}

    QString text()
    {
        // A copy, because an unquoted text is read by skipItem(), which starts from pos_ and does
        // its own trimming.
        qsizetype start = pos_;
        while (start < line_.size() && isBlank(line_[start]))
            ++start;
        if (start < line_.size() && line_[start] == u'"') {
            const qsizetype close = line_.indexOf(u'"', start + 1);
            // A text without its closing quote runs to the end of the line, commas included: "A,1
            // gives the text A,1, and Step and Flag then come out as 0.
            const qsizetype end = close < 0 ? line_.size() : close;
            const QString quoted = line_.mid(start + 1, end - start - 1).toString();
            // Whatever stands between the closing quote and the comma is no
            // part of any item.
            pos_ = end;
            skipItem();
            return quoted;
        }
        return skipItem().toString();
    }

    // A missing or empty item is 0.
    std::optional<qint16> number()
    {
        const QStringView item = skipItem();
        if (item.isEmpty())
            return qint16(0);
        bool ok = false;
        const short value = item.toShort(&ok);
        if (!ok)
            return std::nullopt;
        return qint16(value);
    }

private:
    // The trimmed item up to the next comma; moves past that comma.
    QStringView skipItem()
    {
        // After the last item pos_ is one past the end, as the line's end is treated like a comma:
        // the line A has size 1 and leaves pos_ at 2. Without the limit the view below would start
        // outside the line.
        const qsizetype start = std::min(pos_, line_.size());
        qsizetype comma = line_.indexOf(u',', start);
        if (comma < 0)
            comma = line_.size();
        pos_ = comma + 1;
        return trimBlanks(line_.mid(start, comma - start));
    }

    QStringView line_;
    qsizetype pos_ = 0;
};

std::optional<TapeRow> parseLine(const QByteArray &bytes)
{
    const QString line = helperlib::fromCp932(bytes);
    // The reader only views the characters of line, so line must outlive it.
    ItemReader items(line);
    TapeRow row;
    row.Text = items.text();
    const std::optional<qint16> step = items.number();
    const std::optional<qint16> flag = items.number();
    if (!step || !flag)
        return std::nullopt;
    row.Step = *step;
    row.Flag = *flag;
    return row;
}

std::optional<QString> findFileInAnyCase(const QString &folder, const QString &name)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    // QDir matches name filters without regard to case unless told otherwise.
    const QStringList variants = dir.entryList({name}, QDir::Files, QDir::Name);
    if (variants.isEmpty())
        return std::nullopt;
    return dir.filePath(variants.front());
}

} // namespace

std::optional<std::vector<TapeRow>> parseAnnouncementFile(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxAnnouncementFileBytes)
        return std::nullopt;
    std::vector<TapeRow> rows;
    qsizetype start = 0;
    while (start < bytes.size()) {
        // Cutting before decoding works because the second byte of a CP932 character is never
        // below 0x40, so a line feed byte is a real line end.
        qsizetype end = bytes.indexOf('\n', start);
        // Taken before end moves back over a CR. The bytes A LF LF B give three records, the
        // middle one empty with zeros; a final LF adds none, since next is then the size and the
        // loop ends.
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0)
            end = bytes.size();
        if (end > start && bytes[end - 1] == '\r')
            --end;
        if (end - start > kMaxAnnouncementLineBytes)
            return std::nullopt;
        const std::optional<TapeRow> row = parseLine(bytes.mid(start, end - start));
        if (!row)
            return std::nullopt;
        rows.push_back(*row);
        start = next;
    }
    return rows;
}

QString announcementFileName(int route)
{
    return QString::number(route) + QStringLiteral("tp.csv");
}

QString englishAnnouncementFileName(int route)
{
    return QString::number(route) + QStringLiteral("tp_en.csv");
}

std::optional<QString> findAnnouncementFile(const QString &folder, int route)
{
    return findFileInAnyCase(folder, announcementFileName(route));
}

std::optional<QString> findEnglishAnnouncementFile(const QString &folder, int route)
{
    return findFileInAnyCase(folder, englishAnnouncementFileName(route));
}

std::optional<std::vector<TapeRow>> readAnnouncementFile(const QString &path)
{
    QFile file(path);
    if (file.size() > kMaxAnnouncementFileBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than accepted, so a file that grew since its size was
    // taken is still refused.
    const QByteArray bytes = file.read(kMaxAnnouncementFileBytes + 1);
    // A read that broke off could still stop at a line's end and pass for a shorter file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return parseAnnouncementFile(bytes);
}

QString quotableText(const QString &text)
{
    QString safe = text;
    safe.replace(u'"', QChar(0x201D));
    safe.replace(u'\r', u' ');
    safe.replace(u'\n', u' ');
    return safe;
}

QByteArray encodeAnnouncementFile(const std::vector<TapeRow> &records)
{
    QByteArray bytes;
    for (const TapeRow &record : records) {
        // Quoting every text keeps its commas and outer spaces when it is read back: A,B with Step
        // 3 and Flag 1 becomes "A,B",3,1.
        bytes += '"';
        bytes += helperlib::toCp932(quotableText(record.Text));
        bytes += "\",";
        bytes += QByteArray::number(record.Step);
        bytes += ',';
        bytes += QByteArray::number(record.Flag);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace announce
