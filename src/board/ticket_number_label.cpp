#include "board/ticket_number_label.h"

#include <QGlyphRun>
#include <QPainter>

#include <algorithm>

namespace board {

namespace {

// Characters that a face of the board's kind draws one glyph each for, with
// no shaping: printable ASCII, the Japanese punctuation, kana and the common
// kanji, and the full-width and half-width forms.
bool isUnshaped(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x20 && u <= 0x7E) || (u >= 0x3000 && u <= 0x30FF && !c.isMark())
           || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF9F);
}

} // namespace

bool TicketNumberLabel::drawsItself() const
{
    const QString t = text();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), isUnshaped) && textFormat() != Qt::RichText
           && alignment() == Qt::AlignCenter && !wordWrap() && margin() == 0 && frameWidth() == 0
           && isEnabled() && pixmap().isNull();
}

const QRawFont &TicketNumberLabel::rawFont()
{
    if (!rawFont_.isValid() || rawFontOf_ != font()) {
        rawFontOf_ = font();
        rawFont_ = QRawFont::fromFont(rawFontOf_);
    }
    return rawFont_;
}

void TicketNumberLabel::paintEvent(QPaintEvent *event)
{
    if (!drawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    const QRawFont &raw = rawFont();
    const QList<quint32> glyphs = raw.glyphIndexesForString(text());
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs);
    qreal width = 0;
    for (const QPointF &advance : advances)
        width += advance.x();
    // Centred as QPainter::drawText centres one line: the line's height is the
    // face's ascent and descent.
    const QRectF area = contentsRect();
    const qreal left = area.x() + (area.width() - width) / 2;
    const qreal baseline = area.y() + (area.height() - (raw.ascent() + raw.descent())) / 2 + raw.ascent();
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = left;
    for (const QPointF &advance : advances) {
        positions.append(QPointF(x, baseline));
        x += advance.x();
    }
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Active, foregroundRole()));
    painter.drawGlyphRun(QPointF(0, 0), run);
}

} // namespace board
