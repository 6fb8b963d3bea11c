// One section per copy label, in label order, all sharing the blocks built once; the
// typewriter and distributor designs add their own pages to the same kind of document.
#include "features/sharing/invoice/invoice_pdf.h"

#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/invoice/bill_print_parts.h"
#include "features/sharing/invoice/distributor_bill.h"
#include "features/sharing/invoice/invoice_page.h"
#include "features/sharing/invoice/typewriter_bill.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

// Gathers the facts of a bill once, picks the writer for its design and puts one section per copy
// label into a single document. build() renders what document() returns, so the PDF and the
// printed pages come from the same blocks. The other two functions derive a file name and a
// payment link from the same input.
QByteArray InvoicePdf::build(const BillFactsInput& detail, BillFormat format, bool allCopies,
                             std::optional<PrintSetup> setup) {
  return document(detail, format, allCopies, std::move(setup)).render();
}

PdfDocument InvoicePdf::document(const BillFactsInput& detail, BillFormat format, bool allCopies,
                                 std::optional<PrintSetup> setup) {
  // The setup argument is moved from here, so the code below has to read it through facts.
  const BillFacts facts(detail, false, std::move(setup));
  const bool a5 = format == BillFormat::a5;
  const auto labels = facts.setup().copyLabels(allCopies, facts.show("copy_label"));
  // Only a sale whose setup shows the code gets a link; for other bills it stays empty.
  const std::optional<std::string> link =
      facts.inv().type == "sale" && facts.show("upi_qr") ? upiLink(detail) : std::nullopt;

  PdfDocument document;
  document.title = qs(detail.numberText);
  document.author = qs(facts.shopName());
  const RegularDesign design = facts.setup().regular.design;
  if (design == RegularDesign::typewriter) {
    TypewriterBill::addPages(document, facts, a5, labels, link);
  } else if (design == RegularDesign::distributor) {
    DistributorBill::addPages(document, facts, a5, labels);
  } else {
    // Keeps a reference to facts, which has to live until the last body is made.
    const InvoicePage page(facts, a5, link);
    // Carries no copy label, so one block serves the sections of all copies.
    const PdfBlock heading = page.runningHeader();
    for (const auto& label : labels) {
      PdfSection section;
      section.format = page.format();
      section.heading = heading;
      section.headingGapPt = 8;
      section.headingOnDocumentFirstPage = false;
      section.body = page.body(label);
      document.sections.push_back(std::move(section));
    }
  }
  return document;
}

std::string InvoicePdf::fileName(const BillFactsInput& detail) {
  return detail.numberText + ".pdf";
}

std::optional<std::string> InvoicePdf::upiLink(const BillFactsInput& detail) {
  return billUpiLink(detail);
}

}  // namespace morvane
