// Printing one saved bill by this computer's print settings: through the print dialog,
// or straight to the remembered printer once per copy. The bill page, the saved-bill view
// and the bill preview call it with the bill made by printableBillOf; the renderer is
// chosen here from the bill's kind and the paper (a sale on a roll gets the roll receipt,
// everything else the page bill). Never throws: failures go to the calling page while it
// is on screen. The document is built and sent off the UI thread.
#pragma once

#include <QByteArray>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/repositories/queries/bill_records.h"
#include "features/sharing/bill/bill_facts_input.h"
#include "features/sharing/print/bill_format.h"
#include "features/sharing/print/print_service.h"
#include "features/sharing/print/print_settings.h"
#include "features/sharing/share/page_context.h"

namespace morvane {

// What the bill renderers are asked for: the paper (a roll goes to the receipt design,
// A4 and A5 to the page design), whether every copy label of the print setup prints, and
// for a roll only, whether the UPI payment QR may be drawn.
struct BillPdfRequest {
  BillFormat format = BillFormat::a4;
  bool allCopies = false;
  std::optional<bool> upiQr;
  bool operator==(const BillPdfRequest&) const = default;
};

// What a bill of this kind is rendered as on this computer's paper.
BillPdfRequest billPdfRequest(std::string_view billKind, const PrintSettings& settings,
                              bool allCopies = false);

// The bill's PDF for a request, by the business's saved print setup: the roll receipt for a
// roll (with the QR switch of the request), else the page bill in the setup's design.
QByteArray billPdf(const BillFactsInput& bill, const BillPdfRequest& request);
// The same bill as a document, for printing its own pages.
PdfDocument billDocument(const BillFactsInput& bill, const BillPdfRequest& request);

// A saved bill as printing, the preview and sharing take it.
struct PrintableBill {
  BillFactsInput facts;

  const std::string& kind() const { return facts.invoice.type; }
  // The job and file name of the bill: its number text and ".pdf".
  std::string fileName() const;
};

PrintableBill printableBillOf(const BillDetail& detail);

// The bill's PDF on this computer's paper for its kind.
QByteArray billPdfFor(const PrintableBill& bill, const PrintSettings& settings,
                      bool allCopies = false);
PdfDocument billDocumentFor(const PrintableBill& bill, const PrintSettings& settings,
                            bool allCopies = false);

// Prints the bill with every copy label. Without direct printing or a remembered printer
// the print dialog opens; otherwise the bill is built once and sent copies times, one job
// after another, as one job of the service (off the UI thread), and the first failure
// (copies below 1 included) stops the rest. done, when given, runs once when the printing
// has ended either way.
void printBill(const PageContext& context, std::shared_ptr<PrintService> service,
               const PrintSettings& settings, const PrintableBill& bill,
               std::function<void()> done = {});

}  // namespace morvane
