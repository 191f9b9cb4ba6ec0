#pragma once
// Barcodes on ticket previews, encoded by libzint (opened at the first one).

#include "helperlib/ticket_plugin.h"
#include "helperlib/zint_functions.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace helperlib {

// An encoded symbol at one pixel per module, black on white, without
// human-readable text or quiet zones; error holds libzint's reason when the
// data cannot be encoded in the symbology (then modules is null).
struct EncodedBarcode {
    QImage modules;
    QString error;
    // No barcode at all can be made here: libzint could not be opened.
    bool libraryMissing = false;
};

EncodedBarcode encodeBarcode(BarcodeSymbology symbology, const QByteArray &data);
// The same with zint, the library as zintLibrary() found it.
EncodedBarcode encodeBarcode(const ZintLibrary &zint, BarcodeSymbology symbology, const QByteArray &data);

// Whether the symbology is a matrix (square modules, scaled alike both ways)
// rather than a row of bars stretched to any height.
bool isMatrixSymbology(BarcodeSymbology symbology);

// The data of a barcode for one drawing: literals as they are, fields in
// decimal, zero-padded to their width.
QByteArray barcodeData(const std::vector<BarcodePart> &parts, const TicketFields &fields);

} // namespace helperlib
