#include "console/preview_box.h"

#include <QMouseEvent>
#include <QPainter>

namespace console {

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage &PreviewBox::image()
{
    // What was drawn at another size is gone: a new ticket size needs a new
    // drawing anyway.
    if (image_.size() != size()) {
        image_ = QImage(size(), QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

void PreviewBox::Cls()
{
    image().fill(Qt::white);
    update();
}

void PreviewBox::Refresh()
{
    update();
}

void PreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, image());
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed(event->position().toPoint());
}

} // namespace console
