#pragma once
// The announcement file <route>tp.csv that the tape reads: one record per
// line, CR LF, CP932; the text in double quotes, then Step, then Flag.

#include <QByteArray>
#include <QString>

#include <vector>

namespace gtfs {

struct TapeRecord {
    QString text;
    int step = 1;  // 1: the board steps with the tape
    int flag = 0;  // no sound before the text
};

// "次は、<name>です。", or "次は、終点、<name>です。" for the last stop.
QString nextStopText(const QString &spokenName, bool terminus);

// The text as a quoted item can hold it: the reader ends a quoted text at
// the next double quote and a record at a line break, so those become a
// full-width quote and a space.
QString quotableText(const QString &text);

QByteArray encodeAnnouncementFile(const std::vector<TapeRecord> &records);

} // namespace gtfs
