#pragma once
// The announcement file <route>tp.csv: CP932 text, lines ended by CR LF (a
// bare LF is taken too), no header, record n on line n. A line holds the
// items Text, Step and Flag separated by commas; a text in double quotes
// keeps its commas, an unquoted one loses its surrounding spaces.
//
// Each line is one record, whatever it holds: a line that lacks Step or Flag
// gives 0 for them and does not pull items from the next line, so one short
// line never shifts the later records onto the wrong stops.

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace announce {

struct TapeRow {
    QString Text;
    qint16 Step = 0;
    qint16 Flag = 0;
    bool operator==(const TapeRow &) const = default;
};

// A route has at most 300 stops; anything near these sizes is no
// announcement file, and is refused without being read into memory.
inline constexpr qint64 kMaxAnnouncementFileBytes = 1 << 20;
inline constexpr qint64 kMaxAnnouncementLineBytes = 4096;

// The records of the file's bytes. Nothing for an empty file, a line longer
// than kMaxAnnouncementLineBytes, more bytes than kMaxAnnouncementFileBytes,
// or a Step or Flag that is not a whole number from -32768 to 32767.
std::optional<std::vector<TapeRow>> parseAnnouncementFile(const QByteArray &bytes);

// The file's name for a route number: "7tp.csv" for 7.
QString announcementFileName(int route);
// The name of the English announcements beside it, in the same format:
// "7tp_en.csv" for 7.
QString englishAnnouncementFileName(int route);

// The announcement file of a route in folder (the current folder when
// empty). The exact name is taken first; where the file system tells letter
// case apart and no file has that name, a file whose name differs from it
// only in case ("7Tp.csv", "7TP.CSV") is taken, the first in name order when
// there are several. Nothing when the folder holds no such file.
std::optional<QString> findAnnouncementFile(const QString &folder, int route);
// The English announcement file of a route, found the same way.
std::optional<QString> findEnglishAnnouncementFile(const QString &folder, int route);

// Reads and parses the file at path, refusing an oversized file before
// reading it. Nothing when the file is missing, unreadable or not accepted
// by parseAnnouncementFile.
std::optional<std::vector<TapeRow>> readAnnouncementFile(const QString &path);

// The text as a quoted item can hold it: the reader ends a quoted text at
// the next double quote and a record at a line break, so those become a
// full-width quote and a space.
QString quotableText(const QString &text);

// The bytes of a file of these records, as the reader takes them back: each
// text quoted (through quotableText) in CP932, then Step and Flag, CR LF.
QByteArray encodeAnnouncementFile(const std::vector<TapeRow> &records);

} // namespace announce
