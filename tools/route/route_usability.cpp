/*
 * Picks the user's message for a route of 0 or 1 records; any other count gives an empty text,
 * which means there is no objection.
 */
#include "route_usability.h"

namespace routetool {

QString unusableRouteReason(qsizetype count)
{
    if (count == 0)
        return QStringLiteral("データの数が 0 です（バイト位置 0）。ボードは「未登録」としてこの系統を読み込みません。");
    if (count == 1)
        return QStringLiteral("レコードが 1 件だけです（バイト位置 0）。開始できる区間は 1 からデータの数 − 1 までなので、"
                              "どの区間からも始められません。");
    return {};
}

} // namespace routetool
