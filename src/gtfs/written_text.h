#pragma once
// Feed texts as the board's CP932 files can hold them. A character CP932
// lacks becomes its compatibility form where that one is in CP932 (as NFKC
// gives it), otherwise "?" as Windows writes it; the import tells the
// operator which names changed and how.

#include <QString>

#include <functional>
#include <vector>

namespace gtfs {

struct WrittenText {
    QString text;  // what the file will hold, read back as Unicode
    QString note;  // empty when the text is written as it stands
};

// The characters found in CP932 so far, over the texts of one import:
// asking ICU costs hundreds of instructions a character, and the names of a
// route share most of theirs (the kanji of 停留所, 駅, 前 ...).
class Cp932Memo {
public:
    // The index of the first character of text from `from` on that CP932
    // lacks, or -1 when it holds them all.
    qsizetype firstLacking(const QString &text, qsizetype from);

private:
    std::vector<bool> held_;  // by UTF-16 unit of the BMP, once a character was asked for
};

// what names the text for the note, such as "stops.txt line 7: stop name";
// it is asked only when there is a note to make.
WrittenText writtenText(const std::function<QString()> &what, const QString &text, Cp932Memo &memo);

} // namespace gtfs
