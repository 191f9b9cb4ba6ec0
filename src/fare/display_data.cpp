/*
 * Turns one row of the fare table into a list of panel writes plus the texts for the stop name and
 * the ticket preview. computeDisplay queues the fares first and the information digits after them,
 * so a digit that shares a panel with a fare replaces it once the writes are applied in order. The
 * time of day comes in through the context, so equal inputs give equal results. addEnglishName is
 * a separate step on a finished result.
 */
#include "fare/display_data.h"

#include "fare/route_file.h"

#include <algorithm>

namespace fare {

namespace {

bool isFarePanel(int panel)
{
    return panel >= 1 && panel <= kFareColumnsShown;
}

qint16 column(const FareRow &row, int c)
{
    return row.Columns[static_cast<std::size_t>(c - 1)];
}

void writeInfoDigit(DisplayData &out, const InfoDigit &digit, const QVariant &value)
{
    // A digit aimed at a panel outside 1..70 is dropped without a message, as if it were switched
    // off.
    if (digit.show && isFarePanel(digit.panel))
        out.writes.push_back({digit.panel, value});
}

void writeFares(DisplayData &out, const FareRow &row, qint16 startPos, bool lateNight)
{
    // A start position of 0 or less counts as 1, and one above 70 writes no fare. Panels before
    // the start get no write here: from 68 only 68, 69 and 70 are written.
    for (int i = std::max<int>(startPos, 1); i <= kFareColumnsShown; ++i) {
        const qint16 fare = column(row, i);
        out.writes.push_back({i, QVariant(int(lateNight ? lateNightFare(fare) : fare))});
    }
}

void writeInfoDigits(DisplayData &out, const FareRow &row, int n, const RouteState &route,
                     const DisplayOptions &options)
{
    const int order = options.stopOrderFromZero ? n - 1 : n;
    writeInfoDigit(out, options.stopOrder, QVariant(order));
    writeInfoDigit(out, options.seiriNo, QVariant(int(row.SeiriNo)));
    writeInfoDigit(out, options.routeNo, QVariant(route.RouteDigits));
    // The column may lie beyond the 70 shown as fares, and its value goes out as stored, not
    // doubled at the late-night rate.
    if (options.dataColumnNo >= 1 && options.dataColumnNo <= kFareColumns)
        writeInfoDigit(out, options.dataColumn, QVariant(int(column(row, options.dataColumnNo))));
}

QString dateText(const DisplayOptions &options, const DisplayContext &context)
{
    switch (options.dateMode) {
    case TicketDateMode::EachPrint:
        return ticketDateText(context.now.date());
    case TicketDateMode::AtRouteSet:
        return context.routeSetDate;
    case TicketDateMode::Fixed:
        break;
    }
    return options.fixedDate;
}

PreviewRequest previewRequest(const FareRow &row, int n, const RouteState &route, const DisplayOptions &options,
                              const DisplayContext &context, const QString &date)
{
    PreviewRequest request;
    request.pluginPath = options.previewPluginPath;
    request.chimei = row.Chimei;
    request.date = date;
    request.time = ticketTimeText(context.now.time());
    // Route digits that do not parse as a number, and empty ones, both give 0.
    request.routeNumber = routeNumber(route.RouteDigits).value_or(0);
    request.seiriNo = row.SeiriNo;
    request.row = static_cast<qint16>(n);
    request.company = context.company;
    return request;
}

} // namespace

qint16 lateNightFare(qint16 fare)
{
    if (fare == kSpecialFare)
        return fare;
    // The doubling is done in int, where it cannot overflow, and clamped before narrowing: 20000
    // gives 40000, then 32767.
    return static_cast<qint16>(std::clamp(2 * int(fare), -32768, 32767));
}

QString ticketDateText(const QDate &date)
{
    return QString::asprintf("%02d-%02d-%04d", date.month(), date.day(), date.year());
}

QString ticketTimeText(const QTime &time)
{
    return QString::asprintf("%02d:%02d:%02d", time.hour(), time.minute(), time.second());
}

QString routeSetDateText(const DisplayOptions &options, const QDate &today)
{
    return options.dateMode == TicketDateMode::Fixed ? options.fixedDate : ticketDateText(today);
}

DisplayData computeDisplay(const FareTable &table, int n, const RouteState &route,
                           const DisplayOptions &options, const DisplayContext &context)
{
    // An n outside the table throws here, before any output is built.
    const FareRow &row = table.row(n);
    DisplayData out;
    out.writes.reserve(kFareColumnsShown + 4);
    writeFares(out, row, route.StartPos, context.lateNight);
    writeInfoDigits(out, row, n, route, options);
    if (options.usePreview)
        out.preview = previewRequest(row, n, route, options, context, dateText(options, context));
    out.chimei = row.Chimei;
    // The first stop of a route is never announced as the next one.
    out.nameTsugiwaMode = n < 2 ? 0 : options.tsugiwaMode;
    out.finalTsugiwaMode = options.tsugiwaMode;
    return out;
}

void addEnglishName(DisplayData &data, int n, const QString &english, const QString &prefix, int holdSeconds)
{
    // Without an English name the three English fields keep their defaults.
    if (english.isEmpty())
        return;
    data.chimeiEnglish = english;
    data.englishPrefix = n < 2 ? QString() : prefix;
    data.englishHoldMs = holdSeconds * 1000;
}

} // namespace fare
