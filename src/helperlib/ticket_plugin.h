#pragma once
// A numbered-ticket plug-in (*.4SP) as the helper library holds it once read:
// what the plug-in reports about itself (PlgInfo), its notes and company
// names, and the items that draw the ticket. The file is a declarative JSON
// text (docs/ticket-plugins.md); nothing in it is ever run.

#include <QColor>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace helperlib {

// The record the library fills for one plug-in: fourteen 32-bit values in
// this order. The caller sets them all to 0 before the call.
struct PlgInfo {
    qint32 PlgInfo0 = 0;
    qint32 PrevWidth = 0;
    qint32 PrevHeight = 0;
    qint32 CanPrintDate = 0;
    qint32 CanPrintTime = 0;
    qint32 CanPrintRouteNo = 0;
    qint32 CanPrintStopName = 0;
    qint32 CanPrintBarcode = 0;
    qint32 BarcodeCount = 0;
    qint32 MaxRouteNo = 0;
    qint32 BarcodeRouteMode = 0;
    qint32 StopRangeFrom = 0;
    qint32 StopRangeTo = 0;
    qint32 CorpSwitch = 0;
};
static_assert(sizeof(PlgInfo) == 14 * sizeof(qint32));

// What one drawing of the ticket shows, as the operation panel passes it.
struct TicketFields {
    QString stopName;
    QString date;        // mm-dd-yyyy from the system, or yyyy/mm/dd when fixed
    QString time;        // hh:mm:ss
    qint32 routeNo = 0;
    qint16 ticketNo = 0; // SeiriNo of the row
    qint16 stopPosition = 0;
    qint16 company = -1; // index into the company names, -1 = none chosen
};

enum class TicketItemKind {
    Text,
    StopName,
    Date,
    Time,
    RouteNo,
    TicketNo,
    StopPosition,
    Company,
    Line,
    Box,
    Barcode,
};

enum class TicketFace { Gothic, Mincho, PGothic };

enum class BarcodeSymbology { Code128, Code39, Interleaved2of5, Codabar, QrCode };

// The numbers a barcode's data can be made of.
enum class BarcodeField { RouteNo, StopPosition, TicketNo };

// One piece of a barcode's data: a literal text, or a field written in
// decimal, zero-padded to width digits (0 = as it is).
struct BarcodePart {
    bool isField = false;
    QString literal;
    BarcodeField field = BarcodeField::RouteNo;
    int width = 0;
};

struct TicketItem {
    TicketItemKind kind = TicketItemKind::Text;
    QRect rect;                 // texts, boxes and barcodes
    QLine line;                 // lines
    QColor color = Qt::black;   // text, line and box border
    QColor fill;                // box fill; invalid = none
    int lineWidth = 1;          // lines and box borders; 0 = no border
    TicketFace face = TicketFace::Gothic;
    int pixelSize = 12;
    bool bold = false;
    Qt::Alignment align = Qt::AlignLeft;
    QString text;               // fixed text; date or time pattern (empty = as passed)
    int digits = 0;             // numbers: zero-padded to this many digits, 0 = as they are
    BarcodeSymbology symbology = BarcodeSymbology::Code128;
    std::vector<BarcodePart> data;
};

struct TicketPlugin {
    PlgInfo info;
    QString comment;
    QStringList companies;
    QColor background = Qt::white;
    QImage picture;             // drawn over the background, stretched to the ticket; may be null
    std::vector<TicketItem> items;
};

} // namespace helperlib
