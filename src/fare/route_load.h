#pragma once
// Loading a route into the fare table: the route file is read and checked as
// a whole, and the table and the route state change only when it is taken.

#include "fare/fare_table.h"

#include <QString>

namespace fare {

// The fixed texts of the three expected refusals. The not-found message is
// followed by a line naming the folder that was searched.
inline const QString kRouteNotFoundMessage = QStringLiteral("指定した系統のデータがありません...");
inline const QString kRouteEmptyMessage =
    QStringLiteral("指定した系統はデータの数が0(未登録)の可能性があります...");
inline const QString kStartBeyondDataMessage =
    QStringLiteral("指定した区間はデータの数よりも多いです...\r\n  解決法：正しい区間を入力して下さい.");

enum class RouteLoadStatus {
    Loaded,
    NotFound,         // no route file of that name
    Empty,            // the file holds 0 records
    StartBeyondData,  // the start position is not below the record count
    Failed,           // anything else: see the description
};

struct RouteLoadResult {
    RouteLoadStatus status = RouteLoadStatus::Failed;
    QString message;  // the text for the user; empty when loaded

    bool loaded() const { return status == RouteLoadStatus::Loaded; }
};

// Reads the route file of routeDigits in folder (see routeFilePath) and, when
// it is accepted, replaces every row of table with its records and sets
// state to routeDigits, startPos, its record count and CurPos = startPos - 1.
// On any failure table and state stay exactly as they were. The file is only
// ever opened for reading, so a missing file is not created.
RouteLoadResult LoadRouteFile(FareTable &table, RouteState &state, const QString &folder,
                              const QString &routeDigits, qint16 startPos);

} // namespace fare
