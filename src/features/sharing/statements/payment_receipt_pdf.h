// The one-page A4 receipt of money received ("Receipt") or voucher of money paid ("Payment
// voucher"): the shop header with the date and number, the party, the amount in a box, what
// the discount and tax cuts settle, the bills paid and the party's balance now. Called by
// the payment view's preview, share and print actions.
#pragma once

#include <QByteArray>

#include "data/repositories/queries/payment_records.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

class PaymentReceiptPdf {
 public:
  static QByteArray build(const PaymentDetail& detail);
  // The same receipt as a document, for printing its own pages.
  static PdfDocument document(const PaymentDetail& detail);
};

}  // namespace morvane
