/*
 * Paints a ticket from a plug-in's description: background, picture, then the items in list order,
 * so later ones cover earlier ones. drawTicket sends lines, boxes and barcodes to their own
 * functions and everything else through ticketItemText to drawFittedText. Barcodes are encoded
 * anew at each drawing. Every item is clipped to the ticket, and the painter's state is put back
 * at the end.
 */
#include "helperlib/ticket_drawing.h"

#include "helperlib/ticket_barcode.h"

#include <QDate>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QTime>

#include <initializer_list>

namespace helperlib {

namespace {

// Returns the first candidate that is installed, so their order is the order of preference. When
// none is, the first name is returned and Qt's font matching picks a substitute. The list must not
// be empty.
QString firstInstalled(std::initializer_list<const char16_t *> candidates)
{
    const QStringList installed = QFontDatabase::families();
    for (const char16_t *name : candidates) {
        const QString family = QString::fromUtf16(name);
        if (installed.contains(family))
            return family;
    }
    return QString::fromUtf16(*candidates.begin());
}

QString familyFor(TicketFace face)
{
    // Looked up once: the installed fonts do not change while the program runs.
    static const QString gothic = firstInstalled({u"MS Gothic", u"ＭＳ ゴシック", u"IPAGothic", u"IPAゴシック"});
    static const QString mincho = firstInstalled({u"MS Mincho", u"ＭＳ 明朝", u"IPAMincho", u"IPA明朝"});
    static const QString pgothic = firstInstalled({u"MS PGothic", u"ＭＳ Ｐゴシック", u"IPAPGothic", u"IPAPゴシック"});
    switch (face) {
    case TicketFace::Mincho:
        return mincho;
    case TicketFace::PGothic:
        return pgothic;
    case TicketFace::Gothic:
        break;
    }
    return gothic;
}

QFont ticketFont(const TicketItem &item)
{
    QFont font(familyFor(item.face));
    font.setPixelSize(item.pixelSize);
    font.setBold(item.bold);
    // A ticket printer has no grey: every pixel is ink or paper.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    return font;
}

// Pads with zeros to digits and then adds the sign, which is not counted: with 3 digits, 5 gives
// 005 and -5 gives -005. A longer number is not cut.
QString formattedNumber(qint32 value, int digits)
{
    QString text = QString::number(qAbs(qint64(value)));
    if (text.size() < digits)
        text.prepend(QString(digits - text.size(), QLatin1Char('0')));
    return value < 0 ? QLatin1Char('-') + text : text;
}

// The system passes mm-dd-yyyy; a fixed date arrives as yyyy/mm/dd. A text
// in neither form is shown as it came.
QString formattedDate(const QString &date, const QString &pattern)
{
    if (pattern.isEmpty())
        return date;
    // The separators differ, so no text can match both forms and the order of the two attempts
    // does not change the result.
    QDate parsed = QDate::fromString(date, QStringLiteral("MM-dd-yyyy"));
    if (!parsed.isValid())
        parsed = QDate::fromString(date, QStringLiteral("yyyy/MM/dd"));
    // The C locale keeps month and day names in a pattern the same whatever language the system
    // uses.
    return parsed.isValid() ? QLocale::c().toString(parsed, pattern) : date;
}

QString formattedTime(const QString &time, const QString &pattern)
{
    if (pattern.isEmpty())
        return time;
    const QTime parsed = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    return parsed.isValid() ? QLocale::c().toString(parsed, pattern) : time;
}

// A text wider than its box is pressed together sideways, as a ticket
// printer condenses a long stop name, instead of being cut off.
void drawFittedText(QPainter &painter, const TicketItem &item, const QString &text)
{
    const QFont font = ticketFont(item);
    painter.setFont(font);
    painter.setPen(item.color);
    const int width = QFontMetrics(font).horizontalAdvance(text);
    const int flags = int(item.align) | Qt::AlignVCenter | Qt::TextSingleLine;
    painter.save();
    // Intersecting keeps the clip to the ticket in force as well; text taller than the box is cut
    // here, since only the width is condensed.
    painter.setClipRect(item.rect, Qt::IntersectClip);
    if (width <= item.rect.width()) {
        painter.drawText(item.rect, flags, text);
    } else {
        // Moving the origin to the box first makes the scaling work from its left edge. A text 200
        // wide in a box 100 wide is laid out in a rectangle of 200 and scaled by 0.5, so it fills
        // the box exactly. The alignment no longer matters then, hence the plain AlignLeft.
        painter.translate(item.rect.left(), item.rect.top());
        painter.scale(double(item.rect.width()) / width, 1.0);
        painter.drawText(QRect(0, 0, width, item.rect.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         text);
    }
    painter.restore();
}

void drawBox(QPainter &painter, const TicketItem &item)
{
    const QRect &r = item.rect;
    if (item.fill.isValid())
        painter.fillRect(r, item.fill);
    // Held to the shorter side so that the border stays within the box: a width of 10 in a box 30
    // by 6 becomes 6 and fills it.
    const int w = qMin(item.lineWidth, qMin(r.width(), r.height()));
    if (w <= 0)
        return;
    // Four filled strips lie wholly inside the box, where a pen stroke would straddle its edge.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), w), item.color);
    // QRect's bottom is the last row inside, hence the + 1: with top 0, height 20 and w 2, the
    // strip covers rows 18 and 19. The right side works the same way.
    painter.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), item.color);
    painter.fillRect(QRect(r.left(), r.top(), w, r.height()), item.color);
    painter.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), item.color);
}

void drawLine(QPainter &painter, const TicketItem &item)
{
    // Width 0 gives Qt's cosmetic pen, one pixel wide, so the line still shows, unlike a box
    // border of 0. The flat cap below stops the line at its end points; the default square cap
    // adds half the width at each end.
    QPen pen(item.color, item.lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.drawLine(item.line);
}

// Whole pixels per module, so that every bar keeps its width; a symbol that
// does not fit its box at one pixel per module is left out rather than
// printed unreadable.
void drawBarcode(QPainter &painter, const TicketItem &item, const TicketFields &fields)
{
    const EncodedBarcode encoded = encodeBarcode(item.symbology, barcodeData(item.data, fields));
    const QRect &r = item.rect;
    if (encoded.libraryMissing) {
        // Not the plug-in's fault nor the data's: the box says why it is empty,
        // in small print wrapped to its width.
        QFont font = painter.font();
        // A fifth of the box height, kept between 8 and 12 pixels: a box 50 high gets 10, one 30
        // high gets 8.
        font.setPixelSize(qBound(8, r.height() / 5, 12));
        painter.save();
        painter.setClipRect(r, Qt::IntersectClip);
        painter.fillRect(r, Qt::white);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(r, Qt::AlignCenter | Qt::TextWrapAnywhere, encoded.error);
        painter.restore();
        return;
    }
    const QImage &modules = encoded.modules;
    // Data the symbology cannot encode draws nothing, not even the white ground, and the reason is
    // not shown.
    if (modules.isNull())
        return;
    // Rounded down to whole pixels: 90 modules in a box 250 wide get 2 each, which makes 180 and
    // leaves 35 on either side. A linear symbol has one row of modules, as high as the box.
    int moduleWidth = r.width() / modules.width();
    int moduleHeight = r.height();
    if (isMatrixSymbology(item.symbology)) {
        // Square modules take the smaller of the two fits: 21 by 21 modules in a box 100 by 60
        // allow 4 across but 2 down, so the symbol is 42 by 42 with its corner at (29, 9) in the
        // box.
        moduleWidth = qMin(moduleWidth, r.height() / modules.height());
        moduleHeight = moduleWidth;
    }
    if (moduleWidth < 1 || moduleHeight < 1)
        return;
    const int left = r.left() + (r.width() - moduleWidth * modules.width()) / 2;
    const int top = r.top() + (r.height() - moduleHeight * modules.height()) / 2;
    // The whole box is whitened, which gives the symbol a light surround over any picture; after
    // that only the dark modules need painting.
    painter.fillRect(r, Qt::white);
    for (int y = 0; y < modules.height(); ++y) {
        for (int x = 0; x < modules.width(); ++x) {
            if (modules.pixelIndex(x, y) == 1)
                painter.fillRect(left + x * moduleWidth, top + y * moduleHeight, moduleWidth, moduleHeight, Qt::black);
        }
    }
}

} // namespace

QString ticketItemText(const TicketItem &item, const TicketPlugin &plugin, const TicketFields &fields)
{
    switch (item.kind) {
    case TicketItemKind::Text:
        return item.text;
    case TicketItemKind::StopName:
        return fields.stopName;
    case TicketItemKind::Date:
        // For dates and times item.text is the pattern, not something to show.
        return formattedDate(fields.date, item.text);
    case TicketItemKind::Time:
        return formattedTime(fields.time, item.text);
    case TicketItemKind::RouteNo:
        return formattedNumber(fields.routeNo, item.digits);
    case TicketItemKind::TicketNo:
        return formattedNumber(fields.ticketNo, item.digits);
    case TicketItemKind::StopPosition:
        return formattedNumber(fields.stopPosition, item.digits);
    // An index past the end of the list falls back to the first name, and an empty list gives an
    // empty text.
    case TicketItemKind::Company:
        // No company chosen (or one the list does not have): the plug-in's
        // first name, the one a machine without switching prints.
        return plugin.companies.value(fields.company >= 0 ? fields.company : 0, plugin.companies.value(0));
    case TicketItemKind::Line:
    case TicketItemKind::Box:
    case TicketItemKind::Barcode:
        break;
    }
    return {};
}

void drawTicket(QPainter &painter, const TicketPlugin &plugin, const TicketFields &fields)
{
    const QRect ticket(0, 0, plugin.info.PrevWidth, plugin.info.PrevHeight);
    painter.save();
    painter.setClipRect(ticket, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Smooth scaling is wanted only for the stretched picture and is switched off again before the
    // items.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.fillRect(ticket, plugin.background);
    if (!plugin.picture.isNull())
        painter.drawImage(ticket, plugin.picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (const TicketItem &item : plugin.items) {
        switch (item.kind) {
        case TicketItemKind::Line:
            drawLine(painter, item);
            break;
        case TicketItemKind::Box:
            drawBox(painter, item);
            break;
        case TicketItemKind::Barcode:
            drawBarcode(painter, item, fields);
            break;
        // Takes all the kinds that show text, and would take a newly added kind too, so one that
        // is not text needs its own case here.
        default:
            drawFittedText(painter, item, ticketItemText(item, plugin, fields));
            break;
        }
    }
    // Also undoes the pen and font that drawLine and drawFittedText leave set.
    painter.restore();
}

} // namespace helperlib
