/*
 * Turns a plug-in's report and a chosen date into display text, keeping no state and touching no
 * widget.
 */
#include "options/plugin_properties.h"

namespace options {

namespace {

QString ability(const char16_t *what, bool can)
{
    return QString::fromUtf16(what) + (can ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可"));
}

} // namespace

QStringList plgInfoLines(const helperlib::PlgInfo &info)
{
    // These flags count as "can" at exactly 1; any other value reads as "cannot".
    QStringList lines = {
        ability(u"日付の印字 ", info.CanPrintDate == 1),
        ability(u"時刻の印字 ", info.CanPrintTime == 1),
        ability(u"系統番号の印字 ", info.CanPrintRouteNo == 1),
        ability(u"停名の印字 ", info.CanPrintStopName == 1),
        ability(u"バーコード印字 ", info.CanPrintBarcode == 1),
    };
    // The four barcode lines go in before the company line, which is therefore last either way:
    // sixth without barcodes, tenth with them.
    if (info.CanPrintBarcode == 1) {
        lines << QStringLiteral("バーコード本数 ---> %1").arg(info.BarcodeCount)
              << QStringLiteral("バーコード系統方式 ")
                     + (info.BarcodeRouteMode == 1 ? QStringLiteral("---> 連番式") : QStringLiteral("---> 系統番号＋往復フラグ"))
              << QStringLiteral("設定可能な系統範囲 ---> 1 ～ %1").arg(info.MaxRouteNo)
              << QStringLiteral("停留所認識範囲 ---> %1 ～ %2").arg(info.StopRangeFrom).arg(info.StopRangeTo);
    }
    // Unlike the flags above, each value from 1 up counts as able here.
    lines << ability(u"社名切り替え:", info.CorpSwitch >= 1);
    return lines;
}

QString pickedDateCaption(const helperlib::PickedDate &date)
{
    // Month and day are padded with zeros to two digits, so 3 gives 03; the year is not padded.
    return QStringLiteral("%1/%2/%3")
        .arg(date.year)
        .arg(date.month, 2, 10, QLatin1Char('0'))
        .arg(date.day, 2, 10, QLatin1Char('0'));
}

} // namespace options
