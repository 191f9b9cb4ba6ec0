#include "console/preview_box.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace console {

QSize shownTicketSize(QSize ticketSize, QSize room)
{
    if (ticketSize.isEmpty() || room.isEmpty()
        || (ticketSize.width() <= room.width() && ticketSize.height() <= room.height()))
        return ticketSize;
    const QSize scaled = ticketSize.scaled(room, Qt::KeepAspectRatio);
    return {std::max(1, scaled.width()), std::max(1, scaled.height())};
}

PreviewBox::PreviewBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewBox::setRoom(QSize room)
{
    room_ = room;
    if (ticketSize_.isValid())
        resize(shownTicketSize(ticketSize_, room_));
}

void PreviewBox::setTicketSize(QSize size)
{
    ticketSize_ = size;
    resize(shownTicketSize(size, room_));
    update();
}

QImage &PreviewBox::image()
{
    // Whoever holds the image may draw on it.
    white_ = false;
    return sizedImage();
}

QImage &PreviewBox::sizedImage()
{
    // Until a plug-in gives its ticket's size, the box's own size is the
    // ticket's. What was drawn at another size is gone: a new ticket size
    // needs a new drawing anyway.
    const QSize size = ticketSize_.isValid() ? ticketSize_ : this->size();
    if (image_.size() != size) {
        image_ = QImage(size, QImage::Format_RGB32);
        image_.fill(Qt::white);
    }
    return image_;
}

// Every step of the board clears the box; with the preview off it is
// white already.
void PreviewBox::Cls()
{
    const QSize shownSize = image_.size();
    QImage &cleared = sizedImage();
    if (white_ && cleared.size() == shownSize)
        return;
    cleared.fill(Qt::white);
    white_ = true;
    update();
}

void PreviewBox::Refresh()
{
    update();
}

void PreviewBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QImage &shown = sizedImage();
    if (shown.size() == size()) {
        painter.drawImage(0, 0, shown);
        return;
    }
    // Scaled with area averaging, so that the thin lines of a barcode or a
    // QR code stay seen.
    painter.drawImage(0, 0, shown.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void PreviewBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton)
        Q_EMIT rightPressed(event->position().toPoint());
}

} // namespace console
