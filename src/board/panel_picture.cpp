/*
 * Paints the board picture from back to front: body, stop-name recess, row bands with their slots,
 * then captions and a dividing line. Each layer covers what lies under it, so the order of the
 * calls matters. Slots and bands take their places from the layout, while the two upper captions
 * sit at fixed pixel positions and do not follow a layout change.
 */
#include "board/panel_picture.h"

#include "board/board_layout.h"
#include "helperlib/japanese_fonts.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QList>

namespace board {

namespace {

const QColor Rim(0x8a, 0x8a, 0x8a);
const QColor BodyTop(0x2e, 0x2f, 0x33);
const QColor BodyBottom(0x1b, 0x1c, 0x1f);
const QColor RowBand(0x0e, 0x0e, 0x10);
const QColor SlotEdge(0x3c, 0x3e, 0x44);
const QColor Caption(0xb4, 0xb8, 0xc0);

QFont captionFont(int pixelSize)
{
    QFont font = helperlib::japaneseFont(helperlib::JapaneseFace::Gothic);
    // A size in pixels keeps the captions fitting their pixel rectangles whatever the screen's
    // resolution setting.
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void drawBody(QPainter &p, QSize size)
{
    p.fillRect(QRect(QPoint(0, 0), size), Rim);
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, BodyTop);
    body.setColorAt(1, BodyBottom);
    // Nested fills leave frames: the rim shows 3 pixels wide, this black 1 pixel, and the gradient
    // starts at pixel 4.
    p.fillRect(QRect(3, 3, size.width() - 6, size.height() - 6), Qt::black);
    p.fillRect(QRect(4, 4, size.width() - 8, size.height() - 8), body);
}

// A slot: a rim around inner with black just around it. The rims of
// neighbouring slots may touch, so all rims go down before any black.
void drawSlotRims(QPainter &p, const QList<QRect> &slots, int margin)
{
    p.setPen(Qt::NoPen);
    p.setBrush(SlotEdge);
    // The black laid on top takes 1 pixel of the margin, so along the sides margin 3 shows 2
    // pixels of rim and margin 2 shows 1.
    for (const QRect &inner : slots)
        p.drawRoundedRect(inner.adjusted(-margin, -margin, margin, margin), 3, 3);
    p.setBrush(Qt::black);
    for (const QRect &inner : slots)
        p.drawRect(inner.adjusted(-1, -1, 1, 1));
}

void drawStopNameWindow(QPainter &p)
{
    drawSlotRims(p, {twips::toPixels(layout::ChimeiTwips)}, 3);
}

void drawRows(QPainter &p)
{
    QList<QRect> slots;
    p.setPen(Qt::NoPen);
    p.setBrush(RowBand);
    for (int row = 1; row <= layout::RowCount; ++row) {
        // Panels count from 1 along the rows: with ten per row, row 2 runs from 11 to 20.
        const int first = (row - 1) * layout::PanelsPerRow + 1;
        const int last = first + layout::PanelsPerRow - 1;
        // The first label and the last panel are opposite corners of the row, so their union spans
        // the whole row.
        const QRect band = layout::labelRect(first).united(layout::panelRect(last)).adjusted(-6, -1, 6, 2);
        p.drawRoundedRect(band, 4, 4);
        for (int k = first; k <= last; ++k)
            slots.append(layout::panelRect(k));
    }
    // Called once for all rows, after the last band, so no band can cover a slot and the
    // rims-before-black order holds between rows too.
    drawSlotRims(p, slots, 2);
}

void drawCaptions(QPainter &p, QSize size)
{
    p.setPen(Caption);
    p.setFont(captionFont(13));
    p.drawText(QRect(6, 26, 72, 55), Qt::AlignCenter, QStringLiteral("整理券\n番号"));
    p.drawText(QRect(518, 26, 75, 55), Qt::AlignCenter, QStringLiteral("運賃\n（円）"));
    p.setFont(captionFont(10));
    p.drawText(QRect(0, size.height() - 22, size.width() - 14, 20), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("MIRUNE  運賃表示器"));
    p.setPen(QPen(SlotEdge, 1));
    p.drawLine(16, 97, size.width() - 17, 97);
}

} // namespace

QImage builtInPanelPicture()
{
    const QSize size = layout::boardSize();
    // A new QImage holds undefined pixels; drawBody must come first because its opening fill
    // covers the whole picture.
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    drawBody(p, size);
    drawStopNameWindow(p);
    drawRows(p);
    drawCaptions(p, size);
    return picture;
}

} // namespace board
