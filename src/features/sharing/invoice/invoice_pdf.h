// The PDF of one saved bill on A4 or A5 paper in the business's chosen page design. The
// six drawn designs come from one layout (invoice_page.h); the typewriter and distributor
// designs have writers of their own. Called by the bill print path, the share action, the
// period ZIP export and the print-layout sample; failures of the layout reach the caller.
#pragma once

#include <QByteArray>

#include <optional>
#include <string>

#include "domain/printing/print_setup.h"
#include "features/sharing/bill/bill_facts_input.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/print/bill_format.h"

namespace morvane {

class InvoicePdf {
 public:
  // Any format but a5 is laid out as A4. Without a setup, the business's saved one is used.
  static QByteArray build(const BillFactsInput& detail, BillFormat format = BillFormat::a4,
                          bool allCopies = false, std::optional<PrintSetup> setup = std::nullopt);
  // The same bill as a document, for printing its own pages.
  static PdfDocument document(const BillFactsInput& detail, BillFormat format = BillFormat::a4,
                              bool allCopies = false,
                              std::optional<PrintSetup> setup = std::nullopt);
  // The bill number text and ".pdf".
  static std::string fileName(const BillFactsInput& detail);
  // The UPI payment link of the bill, or none.
  static std::optional<std::string> upiLink(const BillFactsInput& detail);
};

}  // namespace morvane
