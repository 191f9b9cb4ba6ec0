#include "fare/route_load_failure_box.h"

#include <QGuiApplication>
#include <QMessageBox>

#include <memory>

namespace fare {

QMessageBox *createRouteLoadFailureBox(QWidget *parent, const RouteLoadResult &result)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                                result.message, QMessageBox::Ok, parent);
    box->setTextFormat(Qt::PlainText);
    return box;
}

void showRouteLoadFailure(QWidget *parent, const RouteLoadResult &result)
{
    std::unique_ptr<QMessageBox> box(createRouteLoadFailureBox(parent, result));
    box->exec();
}

} // namespace fare
