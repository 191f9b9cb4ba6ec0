#pragma once
// Feed texts as the board's CP932 files can hold them. A character CP932
// lacks becomes its compatibility form where that one is in CP932 (as NFKC
// gives it), otherwise "?" as Windows writes it; the import tells the
// operator which names changed and how.

#include <QString>

#include <functional>

namespace gtfs {

struct WrittenText {
    QString text;  // what the file will hold, read back as Unicode
    QString note;  // empty when the text is written as it stands
};

// what names the text for the note, such as "stops.txt line 7: stop name";
// it is asked only when there is a note to make.
WrittenText writtenText(const std::function<QString()> &what, const QString &text);

} // namespace gtfs
