/*
 * Builds the spoken next-stop text and turns tape records into the bytes of the file, passing each
 * record's text through quotableText on the way.
 */
#include "gtfs/announcement_file.h"

#include "helperlib/cp932.h"

namespace gtfs {

QString nextStopText(const QString &spokenName, bool terminus)
{
    return terminus ? QStringLiteral("次は、終点、%1です。").arg(spokenName)
                    : QStringLiteral("次は、%1です。").arg(spokenName);
}

QString quotableText(const QString &text)
{
    QString safe = text;
    safe.replace(u'"', QChar(0x201D));
    // A CR LF pair becomes two spaces, one for each character.
    safe.replace(u'\r', u' ');
    safe.replace(u'\n', u' ');
    return safe;
}

QByteArray encodeAnnouncementFile(const std::vector<TapeRecord> &records)
{
    QByteArray bytes;
    for (const TapeRecord &record : records) {
        bytes += '"';
        // Cleaned before encoding, so that the substituted quote is converted to CP932 too.
        bytes += helperlib::toCp932(quotableText(record.text));
        bytes += "\",";
        bytes += QByteArray::number(record.step);
        bytes += ',';
        bytes += QByteArray::number(record.flag);
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace gtfs
