#pragma once
// picSeirikenPrev: the white box of the numbered-ticket preview. It keeps
// what was drawn into its image until it is cleared, and offers the image to
// the clipboard from its right-button menu.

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

    // Cls: the image white again.
    void Cls();
    // Shows what was drawn into the image.
    void Refresh();
    // The image at the box's size (a new size starts white).
    QImage &image();

Q_SIGNALS:
    // The right button was pressed at pos (widget coordinates).
    void rightPressed(QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage image_;
};

// Draws the ticket of a request into the preview image (the ticket plug-ins).
using PreviewDrawer = std::function<void(QImage &image, const fare::PreviewRequest &request)>;

} // namespace console
