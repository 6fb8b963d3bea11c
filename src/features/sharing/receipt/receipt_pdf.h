// The PDF of one saved sale bill for a thermal roll printer: one narrow page per copy,
// 72 mm wide for an 80 mm roll or 48 mm for a 58 mm roll, as tall as its content, in the
// standard, detailed or compact receipt design. Called by the bill print path and preview
// and the print-layout sample; layout failures reach the caller.
#pragma once

#include <QByteArray>

#include <optional>

#include "domain/printing/print_setup.h"
#include "features/sharing/bill/bill_facts_input.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/print/bill_format.h"

namespace morvane {

class ReceiptPdf {
 public:
  // roll58 prints 48 mm wide; any other format 72 mm.
  static QByteArray build(const BillFactsInput& bill, BillFormat roll, bool allCopies = false,
                          std::optional<PrintSetup> setup = std::nullopt, bool upiQr = true);
  // The same receipt as a document, for printing its own pages.
  static PdfDocument document(const BillFactsInput& bill, BillFormat roll, bool allCopies = false,
                              std::optional<PrintSetup> setup = std::nullopt, bool upiQr = true);
};

}  // namespace morvane
