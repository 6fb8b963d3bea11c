// Printing one saved bill by this computer's print settings: through the print dialog,
// or straight to the remembered printer once per copy. The bill page, the saved-bill view
// and the bill preview call it; the bill's PDF comes from the builder they pass (the page
// and roll renderers), asked for the paper chosen here. Never throws: failures go to the
// calling page while it is on screen.
#pragma once

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>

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

using BillPdfBuilder = std::function<QByteArray(const BillPdfRequest&)>;

// The parts of a saved bill that printing needs, with its renderer.
struct PrintableBill {
  std::string kind;        // "sale", "quotation", "purchase", …
  std::string numberText;  // the bill number as printed, e.g. "INV-0007"
  BillPdfBuilder build;

  // The job and file name of the bill: its number text and ".pdf".
  std::string fileName() const { return numberText + ".pdf"; }
};

// The bill's PDF on this computer's paper for its kind.
QByteArray billPdfFor(const PrintableBill& bill, const PrintSettings& settings,
                      bool allCopies = false);

// Prints the bill with every copy label. Without direct printing or a remembered printer
// the print dialog opens; otherwise the PDF is sent copies times, one job after another,
// and the first failure (copies below 1 included) stops the rest. done, when given, runs
// once when the printing has ended either way.
void printBill(const PageContext& context, PrintService& service, const PrintSettings& settings,
               const PrintableBill& bill, std::function<void()> done = {});

}  // namespace morvane
