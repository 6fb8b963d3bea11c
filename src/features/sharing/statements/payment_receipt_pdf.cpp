// The settles figures add the cuts to the amount because the party's bills are cleared by
// the amount, the discount given and the TDS the customer kept, not by the amount alone.
#include "features/sharing/statements/payment_receipt_pdf.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "core/money/int_math.h"
#include "core/money/money.h"
#include "domain/billing/document_names.h"
#include "features/sharing/documents/document_pdfs.h"
#include "features/sharing/documents/shop_text.h"
#include "features/sharing/documents/stored_settings.h"
#include "features/sharing/pdf/pdf_document.h"
#include "features/sharing/statements/statement_texts.h"

namespace morvane {

namespace {

// Assembles the receipt or voucher from one PaymentDetail as a single section of blocks. build
// only renders what document returns, so shared bytes and printed pages come from the same
// content. The order in which blocks are pushed onto the body is the order on the page. The
// payment's direction is read once near the top and picks the wording of the heading, number,
// party line and title. Where an optional block needs a gap, the gap is pushed under the same
// condition, so a block left out leaves no empty space.
QString q(const std::string& text) { return QString::fromStdString(text); }
// Stays a std::string so it can be joined into the longer texts below; q converts the finished
// text.
std::string money(std::int64_t paise) { return Money(paise).format(); }

// The last eight characters in capitals: "a1b2c3d4e5f6" gives "C3D4E5F6". An id of eight
// characters or fewer is used whole, which also keeps the subtraction from wrapping below zero.
std::string shortRef(const std::string& id) {
  std::string tail = id.size() > 8 ? id.substr(id.size() - 8) : id;
  // The lambda takes an unsigned char because std::toupper is undefined for negative values, which
  // a plain char can hold.
  std::transform(tail.begin(), tail.end(), tail.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return tail;
}

}  // namespace

QByteArray PaymentReceiptPdf::build(const PaymentDetail& detail) {
  return document(detail).render();
}

PdfDocument PaymentReceiptPdf::document(const PaymentDetail& detail) {
  const DocumentTheme& theme = DocumentPdfs::theme();
  const Payment& payment = detail.payment;
  // Any direction other than "in" is laid out as a voucher.
  const bool in = payment.direction == "in";
  // The view borrows the settings text held by detail, so it must not be kept beyond this call.
  const auto settings = detail.business.transactionSettings
                            ? std::optional<std::string_view>(*detail.business.transactionSettings)
                            : std::nullopt;
  // Serves both as the default given to title and as the fallback of readStoredOr, so the two
  // cannot drift apart.
  const std::string standard = in ? "PAYMENT RECEIPT" : "PAYMENT VOUCHER";
  const std::string heading = readStoredOr(
      [&] { return DocumentNames::title(settings, in ? "payment_in" : "payment_out", standard); },
      standard);
  const std::string number =
      ShopText::present(payment.receiptNumber)
          ? std::string(in ? "Receipt" : "Voucher") + " no.: " + *payment.receiptNumber
          : "Ref: " + shortRef(payment.id);

  PdfSection section;
  section.format = PageFormat::a4(PageMargins::all(32));
  auto& body = section.body;
  body.push_back(
      DocumentPdfs::header(detail.business, q(heading),
                           {q("Date: " + StatementTexts::date(payment.paidOn)), q(number)}));
  // Cancelling only adds this mark; the amounts, bills and balance below are still printed.
  if (payment.status == "cancelled") {
    body.push_back(pdfGap(12));
    PdfBox mark;
    mark.children.push_back(pdfText("CANCELLED", theme.bold.withColor(theme.cancelled)));
    mark.padding = PageMargins::all(8);
    mark.fill = theme.cancelledFill;
    mark.widthPt = 96;
    body.push_back(std::move(mark));
  }
  body.push_back(pdfGap(24));
  body.push_back(
      pdfText(in ? "Received with thanks from" : "Paid to", theme.normal.withColor(theme.grey)));
  // party may be null, so each later use of it, for the phone and the balance, is guarded too.
  body.push_back(pdfText(detail.party ? q(detail.party->name) : QStringLiteral("Walk-in customer"),
                         theme.bold.withSize(16)));
  if (detail.party && ShopText::present(detail.party->phone)) {
    body.push_back(pdfText(q(*detail.party->phone), theme.normal));
  }
  body.push_back(pdfGap(20));

  PdfBox amount;
  amount.border = PdfLineStyle{0.5, QColor(0, 0, 0), false};
  amount.padding = PageMargins::all(14);
  amount.children.push_back(
      PdfRow{{PdfRowItem{pdfText("Amount", theme.normal.withSize(14)), 0, 1},
              PdfRowItem{pdfText(q(money(payment.amountPaise)),
                                 theme.bold.withSize(20).withAlign(PdfAlign::right)),
                         0, 0}},
             8,
             PdfCrossAlign::center});
  body.push_back(std::move(amount));

  const std::int64_t withDiscount = IntMath::add(payment.amountPaise, payment.discountPaise);
  if (payment.discountPaise > 0) {
    body.push_back(pdfGap(6));
    body.push_back(pdfText(
        q("Discount: " + money(payment.discountPaise) + "  (settles " + money(withDiscount) + ")"),
        theme.normal));
  }
  if (payment.tdsPaise > 0) {
    body.push_back(pdfGap(6));
    body.push_back(pdfText(q("TDS cut by customer: " + money(payment.tdsPaise) + "  (settles " +
                             money(IntMath::add(withDiscount, payment.tdsPaise)) + ")"),
                           theme.normal));
  }
  // TCS gets no settles figure and enters no sum here: the line only says that the amount already
  // contains it.
  if (payment.tcsPaise > 0) {
    body.push_back(pdfGap(6));
    body.push_back(pdfText(q("Includes TCS: " + money(payment.tcsPaise)), theme.normal));
  }
  body.push_back(pdfGap(12));
  std::string paidBy = "Paid by: " + StatementTexts::mode(payment.mode);
  if (ShopText::present(payment.reference)) paidBy += "  ·  Ref: " + *payment.reference;
  body.push_back(pdfText(q(paidBy), theme.normal));

  if (!detail.bills.empty()) {
    body.push_back(pdfGap(16));
    body.push_back(pdfText("Against bills", theme.bold));
    for (const auto& [bill, paise] : detail.bills) {
      body.push_back(pdfLabelValue(q(bill), q(money(paise)), theme.normal));
    }
  }
  // The wording carries the sign, so a negative balance is printed without its minus: -1000 paise
  // reads as ₹10.00 in the party's favour. Without a party there is no balance to state.
  if (detail.party) {
    const std::int64_t balance = detail.partyBalancePaise;
    body.push_back(pdfGap(16));
    body.push_back(pdfText(q(balance > 0   ? "Balance due now: " + money(balance)
                             : balance < 0 ? "Balance in your favour: " + money(std::llabs(balance))
                                           : std::string("All bills settled. Thank you!")),
                           theme.normal));
  }
  if (ShopText::present(payment.createdByName)) {
    body.push_back(pdfGap(24));
    body.push_back(pdfText(q("By " + *payment.createdByName), theme.normal.withColor(theme.grey)));
  }

  PdfDocument document;
  // Fixed by direction; a heading taken from the settings does not change it.
  document.title = in ? QStringLiteral("Receipt") : QStringLiteral("Payment voucher");
  document.sections.push_back(std::move(section));
  return document;
}

}  // namespace morvane
