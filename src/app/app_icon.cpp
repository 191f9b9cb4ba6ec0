#include "app/app_icon.h"

#include <QPainter>
#include <QPixmap>

namespace app {

QImage appIconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal unit = size / 16.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x2e, 0x2f, 0x33));
    painter.drawRoundedRect(QRectF(0, 2 * unit, size, 12 * unit), unit, unit);
    // The stop-name line, in the line's orange.
    painter.setBrush(QColor(0xff, 0xc0, 0x80));
    painter.drawRect(QRectF(2 * unit, 3.5 * unit, 12 * unit, 2 * unit));
    // Three rows of four fare panels, lit in the panels' amber.
    painter.setBrush(QColor(0xf8, 0xd2, 0x72));
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            painter.drawRect(QRectF((1.5 + col * 3.375) * unit, (7 + row * 2.25) * unit, 2.6 * unit, 1.4 * unit));
    painter.end();
    return image;
}

QIcon appIcon()
{
    QIcon icon;
    // The sizes a window manager draws a window's icon at; each window sends
    // every size to the X server at its start. Larger ones come from the
    // installed icon theme through the desktop file.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(QPixmap::fromImage(appIconImage(size)));
    return icon;
}

} // namespace app
