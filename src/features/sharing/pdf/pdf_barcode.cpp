// zint lays a code out in its own units; the painter scales them into the box. Linear codes
// are encoded again at the bar height that gives the box's proportions, so the bars fill
// the box without stretching the digits under them.
#include "features/sharing/pdf/pdf_barcode.h"

#include <zint.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cstring>
#include <memory>

namespace morvane {

namespace {

// Encodes a text with zint into a vector drawing held by a unique_ptr, then scales its rectangles
// and strings into a box on a QPainter. Painting goes through encodeToFit, which tries bar heights
// with encode and returns the symbol to draw, while check runs encode alone and drops the result.
// The settings on a symbol have to be in place before zint encodes it. A text that fails leaves as
// BarcodeError before anything is painted.
struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using Symbol = std::unique_ptr<zint_symbol, SymbolDeleter>;

int symbologyOf(BarcodeKind kind) {
  switch (kind) {
    case BarcodeKind::ean13:
      return BARCODE_EANX;
    case BarcodeKind::code128:
      return BARCODE_CODE128;
    case BarcodeKind::qr:
      break;
  }
  return BARCODE_QRCODE;
}

// Encodes with the bar height given in zint's module units (0: zint's default).
Symbol encode(const PdfBarcode& code, float barHeight) {
  Symbol symbol(ZBarcode_Create());
  if (!symbol) throw BarcodeError("The barcode could not be made.");
  symbol->symbology = symbologyOf(code.kind);
  symbol->input_mode = UNICODE_MODE;
  symbol->output_options |= BARCODE_QUIET_ZONES;
  symbol->show_hrt = code.kind != BarcodeKind::qr && code.showText ? 1 : 0;
  if (code.kind == BarcodeKind::qr) {
    // zint's error correction levels: 1 is L, 2 is M.
    symbol->option_1 = code.correction == QrCorrection::low ? 1 : 2;
  }
  if (barHeight > 0) symbol->height = barHeight;
  // BARCODE_EANX also accepts shorter numbers, so the full 13 digits are required here; whether
  // the check digit is right is left to zint.
  if (code.kind == BarcodeKind::ean13 &&
      (code.text.size() != 13 || !std::all_of(code.text.begin(), code.text.end(),
                                              [](char c) { return c >= '0' && c <= '9'; }))) {
    throw BarcodeError("An EAN-13 barcode needs 13 digits: " + code.text);
  }
  if (code.text.empty()) throw BarcodeError("A barcode needs a text.");
  const int result = ZBarcode_Encode_and_Buffer_Vector(
      symbol.get(), reinterpret_cast<const unsigned char*>(code.text.data()),
      static_cast<int>(code.text.size()), 0);
  // Results below ZINT_ERROR are warnings that still come with a drawing. The message is copied
  // from errtxt because the symbol is deleted as the exception leaves.
  if (result >= ZINT_ERROR) throw BarcodeError(std::string("Barcode: ") + symbol->errtxt);
  if (!symbol->vector) throw BarcodeError("The barcode has no drawing.");
  return symbol;
}

Symbol encodeToFit(const PdfBarcode& code, const QRectF& box) {
  if (code.kind == BarcodeKind::qr || box.width() <= 0 || box.height() <= 0) {
    return encode(code, 0);
  }
  // The drawing's height grows linearly with the bar height; two encodings give the line.
  constexpr float kFirst = 20;
  constexpr float kSecond = 40;
  const Symbol first = encode(code, kFirst);
  const Symbol second = encode(code, kSecond);
  const double slope = (second->vector->height - first->vector->height) / (kSecond - kFirst);
  // Say bar heights 20 and 40 give drawings 50 and 90 high, a slope of 2, both 200 wide. A box of
  // 100 by 40 wants a height of 200 * 40 / 100 = 80, so the bars need 20 + (80 - 50) / 2 = 35.
  const double wanted = first->vector->width * box.height() / box.width();
  if (slope <= 0) return encode(code, 0);
  const double height = kFirst + (wanted - first->vector->height) / slope;
  // A very wide, low box can ask for a height of zero or less, which encode would take as zint's
  // default; the floor of 5 prevents that.
  return encode(code, static_cast<float>(std::max(5.0, height)));
}

}  // namespace

void PdfBarcodePainter::check(const PdfBarcode& code) { encode(code, 0); }

void PdfBarcodePainter::paint(QPainter& painter, const PdfBarcode& code, const QRectF& box) {
  const Symbol symbol = encodeToFit(code, box);
  const zint_vector& drawing = *symbol->vector;
  if (drawing.width <= 0 || drawing.height <= 0) return;
  // The smaller ratio keeps the code's proportions. Height left over stays empty below it, since
  // align moves it only sideways.
  const double scale = std::min(box.width() / drawing.width, box.height() / drawing.height);
  const double drawnWidth = drawing.width * scale;
  double left = box.left();
  if (code.align == PdfAlign::center) left += (box.width() - drawnWidth) / 2;
  if (code.align == PdfAlign::right) left += box.width() - drawnWidth;
  const double top = box.top();

  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0));
  for (const zint_vector_rect* rect = drawing.rectangles; rect; rect = rect->next) {
    painter.drawRect(QRectF(left + rect->x * scale, top + rect->y * scale, rect->width * scale,
                            rect->height * scale));
  }
  const double dpi = painter.device() ? painter.device()->logicalDpiY() : 72;
  painter.setPen(QColor(0, 0, 0));
  for (const zint_vector_string* text = drawing.strings; text; text = text->next) {
    const QString value =
        QString::fromUtf8(reinterpret_cast<const char*>(text->text), text->length);
    // fsize times scale is in device pixels, but the font wants points: 8 at scale 5 is 40 pixels,
    // or 9.6 points at 300 dpi.
    QFont font =
        DocumentFonts::font(FontFace::sans, std::max(1.0, text->fsize * scale * 72.0 / dpi), false);
    painter.setFont(font);
    const QFontMetricsF metrics(font, painter.device());
    const double width = metrics.horizontalAdvance(value);
    double x = left + text->x * scale;
    // halign says what x marks: 0 the middle of the text, 1 its left edge, 2 its right edge.
    if (text->halign == 0) x -= width / 2;
    if (text->halign == 2) x -= width;
    painter.drawText(QPointF(x, top + text->y * scale), value);
  }
  painter.restore();
}

}  // namespace morvane
