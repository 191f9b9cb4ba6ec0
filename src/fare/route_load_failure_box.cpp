/*
 * Builds and runs the box for a refused route.
 */
#include "fare/route_load_failure_box.h"

#include <QMessageBox>

#include <memory>

namespace fare {

QMessageBox *createRouteLoadFailureBox(QWidget *parent, const QString &title, const RouteLoadResult &result)
{
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, result.message, QMessageBox::Ok, parent);
    // The message can hold paths and typed digits; Qt's automatic format could take tag-like text
    // for markup.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void showRouteLoadFailure(QWidget *parent, const QString &title, const RouteLoadResult &result)
{
    // Destroys the box on return instead of leaving it to the parent.
    std::unique_ptr<QMessageBox> box(createRouteLoadFailureBox(parent, title, result));
    box->exec();
}

} // namespace fare
