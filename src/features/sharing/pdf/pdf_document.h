// A document of one or more sections (a bill's copies, a report), each on its own paper
// with an optional running heading at the top and a foot at the bottom of every page, and a
// body that flows over as many pages as it needs. render() lays it out and writes the PDF
// bytes with Qt's PDF writer, fonts embedded. Page-number texts count the pages of the whole
// document, so the second copy of a two-copy bill reads "Page 2 of 2".
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

#include "core/errors/morvane_error.h"
#include "features/sharing/pdf/page_format.h"
#include "features/sharing/pdf/pdf_blocks.h"

namespace morvane {

class PdfRenderError : public MorvaneError {
 public:
  explicit PdfRenderError(const std::string& message) : MorvaneError("pdf_failed", message) {}
};

struct PdfSection {
  PageFormat format = PageFormat::a4();
  std::optional<PdfBlock> heading;  // at the top of every page of the section
  // False: the heading is left off the first page of the whole document (a bill's running
  // heading); that page's body starts at the top margin.
  bool headingOnDocumentFirstPage = true;
  double headingGapPt = 0;       // between the heading and the body
  std::optional<PdfBlock> foot;  // at the bottom of every page of the section
  double footGapPt = 0;          // between the body and the foot
  std::vector<PdfBlock> body;
};

struct PdfDocument {
  QString title;
  QString author;
  std::vector<PdfSection> sections;
  // False when no text of the document shows the number of its pages ("{pages}"): each page is
  // then painted as soon as it is laid out, measuring every text once instead of twice.
  bool countsPages = true;

  // Throws PdfRenderError when the writer fails, FontLoadError and BarcodeError as raised.
  QByteArray render() const;
};

}  // namespace morvane
