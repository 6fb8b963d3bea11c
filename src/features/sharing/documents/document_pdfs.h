// The pieces that every A4 document other than a bill shares: the document theme (Noto
// Sans with the Devanagari, Gujarati and Bengali fallbacks, loaded once for the run) and
// the shop header at the top of the first page. The report document's PDF writer and the
// statements, receipts and salary slips use them. Texts are fixed English.
#pragma once

#include <QColor>
#include <QString>

#include <vector>

#include "data/local/tables.h"
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

struct DocumentTheme {
  PdfTextStyle normal;  // regular text at the theme's normal size
  PdfTextStyle bold;
  QColor grey;         // #616161, for notes and quiet lines
  QColor headingFill;  // #EEEEEE, behind table headings
  QColor cancelled;    // #C62828 on cancelledFill
  QColor cancelledFill;

  static constexpr double kNormalSizePt = 10;
};

class DocumentPdfs {
 public:
  // Loads the fonts on the first call (FontLoadError when one cannot be read) and keeps the
  // theme for the rest of the run.
  static const DocumentTheme& theme();

  // Left: the legal name (else the name) in bold at 18 points, then the address line,
  // "Phone: ", "GSTIN: " and the printed extra details; right, right-aligned: the title in
  // bold at 14 points and the given lines.
  static PdfBlock header(const BusinessData& business, const QString& title,
                         const std::vector<QString>& lines);
};

}  // namespace morvane
