/*
 * Turns ticket fields into barcode bytes, and bytes into a small one-bit image through zint
 * functions reached by a table. barcodeData joins the parts, and encodeBarcode draws the symbol in
 * zint's raster output and copies it pixel by pixel. Failures come back in the error text with a
 * null image, and a library that could not be opened is marked apart so that the drawing can say
 * so.
 */
#include "helperlib/ticket_barcode.h"

#include <memory>

namespace helperlib {

namespace {

int zintSymbology(BarcodeSymbology symbology)
{
    switch (symbology) {
    case BarcodeSymbology::Code128:
        return BARCODE_CODE128;
    case BarcodeSymbology::Code39:
        return BARCODE_CODE39;
    case BarcodeSymbology::Interleaved2of5:
        return BARCODE_C25INTER;
    case BarcodeSymbology::Codabar:
        return BARCODE_CODABAR;
    case BarcodeSymbology::QrCode:
        return BARCODE_QRCODE;
    }
    return BARCODE_CODE128;
}

// Carries the function table because the symbol has to be freed by the library that created it;
// the table must outlive the symbol.
struct SymbolDeleter {
    const ZintFunctions *zint;
    void operator()(zint_symbol *symbol) const { zint->ZBarcode_Delete(symbol); }
};

qint32 fieldValue(BarcodeField field, const TicketFields &fields)
{
    switch (field) {
    case BarcodeField::RouteNo:
        return fields.routeNo;
    case BarcodeField::StopPosition:
        return fields.stopPosition;
    case BarcodeField::TicketNo:
        return fields.ticketNo;
    }
    return 0;
}

} // namespace

bool isMatrixSymbology(BarcodeSymbology symbology)
{
    return symbology == BarcodeSymbology::QrCode;
}

EncodedBarcode encodeBarcode(BarcodeSymbology symbology, const QByteArray &data)
{
    return encodeBarcode(zintLibrary(), symbology, data);
}

EncodedBarcode encodeBarcode(const ZintLibrary &zint, BarcodeSymbology symbology, const QByteArray &data)
{
    if (!zint.functions)
        return {{}, QStringLiteral("バーコードのライブラリ libzint を開けません（%1）").arg(zint.error), true};
    const ZintFunctions &z = *zint.functions;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(z.ZBarcode_Create(), SymbolDeleter{&z});
    if (!symbol)
        return {{}, QStringLiteral("out of memory")};
    symbol->symbology = zintSymbology(symbology);
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    // Half the default scale is one pixel per module in zint's raster output.
    symbol->scale = 0.5f;
    const auto *bytes = reinterpret_cast<const unsigned char *>(data.constData());
    // The order matters: empty data never reaches zint, and the bitmap is made only after encoding
    // worked. Results below ZINT_ERROR are warnings and still give a symbol.
    if (data.isEmpty() || z.ZBarcode_Encode(symbol.get(), bytes, int(data.size())) >= ZINT_ERROR
        || z.ZBarcode_Buffer(symbol.get(), 0) >= ZINT_ERROR) {
        const QString reason = data.isEmpty() ? QStringLiteral("no data") : QString::fromUtf8(symbol->errtxt);
        return {{}, reason};
    }
    const int width = symbol->bitmap_width;
    // The bars of a linear symbol are the same from top to bottom, so its first row is enough and
    // the drawing stretches it to any height.
    const int height = isMatrixSymbology(symbology) ? symbol->bitmap_height : 1;
    QImage modules(width, height, QImage::Format_Mono);
    modules.setColor(0, qRgb(255, 255, 255));
    modules.setColor(1, qRgb(0, 0, 0));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The bitmap holds three bytes per pixel with no padding between rows: at width 10,
            // pixel (2, 1) starts at byte 36. It is black on white, so the red byte alone decides.
            const unsigned char *rgb = symbol->bitmap + 3 * (qsizetype(y) * width + x);
            modules.setPixel(x, y, (rgb[0] < 128) ? 1 : 0);
        }
    }
    return {modules, {}};
}

QByteArray barcodeData(const std::vector<BarcodePart> &parts, const TicketFields &fields)
{
    QByteArray data;
    for (const BarcodePart &part : parts) {
        if (!part.isField) {
            data += part.literal.toLatin1();
            continue;
        }
        const qint32 value = fieldValue(part.field, fields);
        // Widened before qAbs because the lowest qint32 has no positive counterpart in 32 bits.
        QByteArray digits = QByteArray::number(qAbs(qint64(value)));
        // The sign is not counted in the width: at width 4, 7 gives 0007 and -7 gives -0007. A
        // number longer than the width keeps all its digits.
        if (digits.size() < part.width)
            digits.prepend(QByteArray(part.width - digits.size(), '0'));
        data += (value < 0 ? QByteArray("-") : QByteArray()) + digits;
    }
    return data;
}

} // namespace helperlib
