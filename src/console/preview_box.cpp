#include "console/preview_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace console {

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewBox::Cls()
{
    image_.fill(Qt::white);
    update();
}

void PreviewBox::Refresh()
{
    update();
}

void PreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

void PreviewBox::resizeEvent(QResizeEvent *)
{
    // A resized box starts white; what was drawn at the old size is gone, as
    // a new ticket size needs a new drawing anyway.
    image_ = QImage(size(), QImage::Format_RGB32);
    image_.fill(Qt::white);
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed(event->position().toPoint());
}

} // namespace console
