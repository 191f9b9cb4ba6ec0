#pragma once
// The message box that tells the operator why a route was not loaded.

#include "fare/route_load.h"

#include <QString>

class QMessageBox;
class QWidget;

namespace fare {

// A modal box, not yet shown: the result's message, an OK button, no icon,
// under title (the application's title as the board shows it). The caller
// owns it.
QMessageBox *createRouteLoadFailureBox(QWidget *parent, const QString &title, const RouteLoadResult &result);

// Shows that box and waits until it is closed.
void showRouteLoadFailure(QWidget *parent, const QString &title, const RouteLoadResult &result);

} // namespace fare
