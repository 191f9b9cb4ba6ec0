#pragma once
// picSeirikenPrev: the white box of the numbered-ticket preview. It keeps
// what was drawn into its image until it is cleared, and offers the image to
// the clipboard from its right-button menu. The image has the ticket's own
// size; a ticket larger than the room the panel has for it is shown scaled
// down to fit, its shape kept, while the image stays whole.

#include <QImage>
#include <QWidget>

#include <functional>

namespace fare {
struct PreviewRequest;
}

namespace console {

class PreviewBox : public QWidget {
    Q_OBJECT
public:
    explicit PreviewBox(QWidget *parent = nullptr);

    // The room the box may take on the panel; the box never grows past it.
    void setRoom(QSize room);
    // The size of the ticket the plug-in draws: the image's size, and the
    // box's as far as the room allows.
    void setTicketSize(QSize size);

    // Cls: the image white again.
    void Cls();
    // Shows what was drawn into the image.
    void Refresh();
    // The image at the ticket's size (a new size starts white).
    QImage &image();

Q_SIGNALS:
    // The right button was pressed at pos (widget coordinates).
    void rightPressed(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage &sizedImage();

    QImage image_;
    // Whether the image is white and shown so: nothing could draw on it since.
    bool white_ = false;
    QSize ticketSize_;
    QSize room_;
};

// Draws the ticket of a request into the preview image (the ticket plug-ins).
using PreviewDrawer = std::function<void(QImage &image, const fare::PreviewRequest &request)>;

// The size a ticket of ticketSize is shown at in room: the same when it
// fits, otherwise as large as fits with its width to height kept (at least
// one pixel each way).
QSize shownTicketSize(QSize ticketSize, QSize room);

} // namespace console
