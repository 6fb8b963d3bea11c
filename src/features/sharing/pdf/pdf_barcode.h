// Turns a text into the bars or modules of a QR code, an EAN-13 or a Code 128 with zint's
// vector output and paints them as filled rectangles, so they stay sharp at any zoom and
// print resolution. Text zint cannot encode (a bad EAN-13 check digit, a text too long for a
// QR code) fails with BarcodeError.
#pragma once

#include <QPainter>
#include <QRectF>

#include <string>

#include "core/errors/morvane_error.h"
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

class BarcodeError : public MorvaneError {
 public:
  explicit BarcodeError(const std::string& message) : MorvaneError("barcode_failed", message) {}
};

class PdfBarcodePainter {
 public:
  // Paints the code into the box given in device pixels; throws BarcodeError.
  static void paint(QPainter& painter, const PdfBarcode& code, const QRectF& box);
  // Checks that the text can be encoded, without painting; throws BarcodeError.
  static void check(const PdfBarcode& code);
};

}  // namespace morvane
