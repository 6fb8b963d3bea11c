// The document theme and the shop header.
#include "features/sharing/documents/document_pdfs.h"

#include "domain/printing/more_details.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/fonts/document_fonts.h"

namespace morvane {

namespace {

// Builds the colours and text styles of the shared documents once and lays out the shop header
// from them. header() takes its styles from theme(), whose first call loads the fonts, so a font
// failure surfaces before any block is made. The left stack grows only by the shop details that
// are present, while the right one holds the title and the caller's lines in their given order.
DocumentTheme makeTheme() {
  DocumentFonts::families(FontFace::sans);  // fails here when a face cannot be loaded
  DocumentTheme theme;
  theme.normal.sizePt = DocumentTheme::kNormalSizePt;
  theme.bold = theme.normal.withBold();
  theme.grey = QColor(0x61, 0x61, 0x61);
  theme.headingFill = QColor(0xEE, 0xEE, 0xEE);
  theme.cancelled = QColor(0xC6, 0x28, 0x28);
  theme.cancelledFill = QColor(0xFF, 0xCD, 0xD2);
  return theme;
}

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

const DocumentTheme& DocumentPdfs::theme() {
  // Initialised once even when threads call together. If makeTheme() throws, nothing is kept and
  // the next call tries again.
  static const DocumentTheme loaded = makeTheme();
  return loaded;
}

PdfBlock DocumentPdfs::header(const BusinessData& business, const QString& title,
                              const std::vector<QString>& lines) {
  const DocumentTheme& t = theme();
  PdfStack left;
  // present() also guards the dereference. A legal name of only white space counts as missing, so
  // the trade name prints instead of a blank heading.
  const std::string name =
      ShopText::present(business.legalName) ? *business.legalName : business.name;
  left.children.push_back(pdfText(q(name), t.bold.withSize(18)));
  if (const auto address = ShopText::addressLine(business.address, business.pincode)) {
    left.children.push_back(pdfText(q(*address), t.normal));
  }
  if (ShopText::present(business.phone)) {
    left.children.push_back(pdfText(q("Phone: " + *business.phone), t.normal));
  }
  if (ShopText::present(business.gstin)) {
    left.children.push_back(pdfText(q("GSTIN: " + *business.gstin), t.normal));
  }
  const std::vector<std::string> details = MoreDetails::printed(business.moreDetails);
  if (!details.empty()) {
    std::string joined;
    // The separator goes in only after earlier text, so the line does not begin with one.
    for (const std::string& detail : details) joined += (joined.empty() ? "" : "  ·  ") + detail;
    left.children.push_back(pdfText(q(joined), t.normal));
  }

  PdfStack right;
  right.children.push_back(pdfText(title, t.bold.withSize(14).withAlign(PdfAlign::right)));
  for (const QString& line : lines) {
    right.children.push_back(pdfText(line, t.normal.withAlign(PdfAlign::right)));
  }
  return PdfRow{{PdfRowItem{left, 0, 1}, PdfRowItem{right, 0, 0}}, 16, PdfCrossAlign::top};
}

}  // namespace morvane
