#pragma once
// What the board shows for one row of the fare table: the fares from the
// start position on, the information digits, the request to draw the ticket
// preview with the ticket date and the stop name with its prefix mode. A plain
// computation; the operation panel applies the result to the board's controls.

#include "fare/fare_table.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace fare {

enum class TicketDateMode {
    EachPrint,   // the system date of every update
    AtRouteSet,  // the date taken at the last reset
    Fixed,       // the fixed date of the options
};

// One information digit: shown or not, and on which fare panel (1..70).
struct InfoDigit {
    bool show = false;
    int panel = 1;
};

// Everything of the options that decides what a row shows.
struct DisplayOptions {
    InfoDigit stopOrder;
    bool stopOrderFromZero = false;
    InfoDigit seiriNo;
    InfoDigit routeNo;
    InfoDigit dataColumn;
    int dataColumnNo = 1;  // 1..150
    TicketDateMode dateMode = TicketDateMode::EachPrint;
    QString fixedDate;     // as the options keep it, yyyy/mm/dd
    qint16 tsugiwaMode = 0;  // the "次は" option: 0 none, 1 small, 2 full size
    bool usePreview = false;
    QString previewPluginPath;
};

// What the preview plug-in is asked to draw, in the order it takes it.
struct PreviewRequest {
    QString pluginPath;
    QString chimei;
    QString date;        // mm-dd-yyyy, or the fixed date as it is
    QString time;        // hh:mm:ss, 24-hour clock
    qint32 routeNumber = 0;
    qint16 seiriNo = 0;
    qint16 row = 0;
    qint16 company = -1;  // entry of the company list, -1 when none is chosen

    bool operator==(const PreviewRequest &) const = default;
};

// One panel write: the fare panel's number and a 16-bit number or, for the
// route number, the digits as text.
struct PanelWrite {
    int panel = 0;
    QVariant value;

    bool operator==(const PanelWrite &) const = default;
};

struct DisplayData {
    std::vector<PanelWrite> writes;  // in the order they are made; a later write to a panel wins
    std::optional<PreviewRequest> preview;  // nothing when the preview is off
    QString chimei;
    qint16 nameTsugiwaMode = 0;   // the prefix mode while the name is written
    qint16 finalTsugiwaMode = 0;  // the prefix mode the line keeps afterwards
    // The stop's English name, shown by turns with chimei when not empty,
    // with its prefix ("Next: "; none at the first stop) and how long a name
    // that fits the line stays.
    QString chimeiEnglish;
    QString englishPrefix;
    int englishHoldMs = 0;
};

// The English name of row n, when the route has one and the line shows
// English names: the name, its prefix (none at the first stop, as for
// 「次は」) and the switching time.
void addEnglishName(DisplayData &data, int n, const QString &english, const QString &prefix, int holdSeconds);

// The inputs that come from the operation panel and the clock rather than
// from the options.
struct DisplayContext {
    bool lateNight = false;
    QString routeSetDate;  // taken at the last reset
    qint16 company = -1;
    QDateTime now;  // read for the ticket preview only
};

// Row n (1..301) of table as the board shows it.
DisplayData computeDisplay(const FareTable &table, int n, const RouteState &route,
                           const DisplayOptions &options, const DisplayContext &context);

// A fare under the late-night rate: doubled, except the special value -1.
// Doubled fares beyond the 16-bit range stop at its ends (32767, -32768), so
// an oversized fare never shows as a wrapped negative number.
qint16 lateNightFare(qint16 fare);

// The ticket date of the system's calendar: mm-dd-yyyy, whatever the locale.
QString ticketDateText(const QDate &date);
// The ticket time: hh:mm:ss on the 24-hour clock, whatever the locale.
QString ticketTimeText(const QTime &time);

// The date a reset keeps for later updates: today for the two system-date
// modes, the fixed date otherwise.
QString routeSetDateText(const DisplayOptions &options, const QDate &today);

} // namespace fare
