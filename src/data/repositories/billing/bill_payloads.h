// The payloads of the repository's document operations, built from values that bill
// creation, returns and payments have already decided: invoice finalize and edit with
// their line objects, and payment create in its two key orders (a payment of its own,
// and a payment taken together with a bill or a return). Pure: the key order and the
// "written when" rules live here and nowhere else.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/billing/bill_inputs.h"
#include "data/repositories/billing/issued_party.h"
#include "data/store/sync_op.h"
#include "domain/tax/tax_calculator.h"

namespace morvane {

// Every value of an invoice payload; the builder decides which keys are written.
struct InvoiceDraft {
  std::string kind = "sale";
  std::optional<std::int64_t> baseVersion;  // edits only
  std::optional<std::string> editedAt;      // edits only
  std::optional<std::string> supplierBillNumber;
  std::optional<std::string> supplierBillDate;
  std::optional<std::string> validUntil;
  std::optional<std::string> sourceDocumentId;
  std::optional<std::string> repeatBillId;
  std::optional<std::string> dueDate;
  std::string seriesId;
  std::int64_t number = 0;
  std::optional<std::int64_t> seriesStart;
  std::string invoiceDate;
  std::optional<std::string> partyId;
  std::optional<std::string> placeOfSupply;
  std::string gstMode = "none";
  std::optional<std::string> businessStateCode;
  std::optional<std::string> notes;
  std::optional<std::string> cashCustomerName;
  std::optional<std::string> cashCustomerPhone;
  std::optional<std::string> billingAddress;
  std::optional<std::string> shippingAddress;
  bool roundOff = true;
  // Already trimmed, blank values dropped.
  std::vector<std::pair<std::string, std::string>> customFields;
  std::optional<std::string> salesmanId;
  std::optional<std::string> referrerId;
  std::int64_t commissionPaise = 0;
  std::optional<std::string> godownId;
  std::optional<std::string> firmId;
  std::optional<IssuedParty> issuedParty;  // none without a party
  Transport transport;
  Prescription prescription;
  std::optional<TdsTcsChoice> tdsTcs;
  std::int64_t pointsRedeemed = 0;
  std::optional<std::string> madeByName;
  std::string finalizedAt;
};

// The invoice finalize (edit when baseVersion is set) payload; `lines` is the array
// that linesPayload built.
Payload invoicePayload(const InvoiceDraft& draft, const InvoiceResult& result, Payload lines);
// Appends a document's totals in payload order: subtotal, the three taxes, round-off, total.
void putTotals(Payload& payload, const InvoiceResult& result);

// One object per line in the given order; a line without an id gets newId().
Payload linesPayload(const std::vector<BillLine>& lines, const InvoiceResult& result,
                     const std::function<std::string()>& newId);

struct AllocationDraft {
  std::string id;
  std::string invoiceId;
  std::int64_t amountPaise = 0;
  bool operator==(const AllocationDraft&) const = default;
};

struct PaymentDraft {
  std::optional<std::string> firmId;
  std::optional<std::string> partyId;
  std::string direction = "in";
  std::string mode = "cash";
  std::optional<std::string> accountId;
  std::int64_t amountPaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t tdsPaise = 0;
  std::int64_t tcsPaise = 0;
  std::string paidOn;
  std::optional<std::string> reference;
  std::string receiptNumber;
  bool withBill = false;
  std::vector<AllocationDraft> allocations;
  std::optional<std::string> madeByName;
};

// A receipt or payment of its own: discount, TDS (in), TCS (out), reference and
// receipt number when they hold something; the maker's name last.
Payload paymentPayload(const PaymentDraft& draft);
// A payment taken with a bill or a return: the maker's name before "with_bill".
Payload companionPaymentPayload(const PaymentDraft& draft);

}  // namespace morvane
