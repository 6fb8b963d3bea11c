// The inputs of the posting rules: immutable records that the local store builds from stored
// rows or an operation's payload. Money is in paise, quantities in thousandths of the item's
// stock unit, dates are business dates ("2025-04-01"); the rules use the fields as given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/posting/account_code.h"
#include "domain/posting/payment_codes.h"

namespace morvane {

// One bill line as stock sees it.
struct InvoiceLineDoc {
  std::string id;
  std::optional<std::string> itemId;  // none for a free-text line
  // Decided by the local store: the item tracks stock, the bill is not a reserving-only
  // challan, and the line does not repeat stock that another document already moved.
  bool movesStock = false;
  std::int64_t qtyMilli = 0;  // never signed; the rule gives the direction
  std::optional<std::string> batchId;
  std::optional<std::vector<std::string>> serials;  // none rather than an empty list
  bool operator==(const InvoiceLineDoc&) const = default;
};

// One stored bill of a kind that posts; also the simple stock-in and stock-out documents.
// The rules require totalPaise = subtotal + cgst + sgst + igst + roundOff.
struct InvoiceDoc {
  std::string id;
  std::optional<std::string> partyId;  // none for a cash sale without a party
  std::string invoiceDate;
  std::int64_t subtotalPaise = 0;
  std::int64_t cgstPaise = 0;
  std::int64_t sgstPaise = 0;
  std::int64_t igstPaise = 0;
  std::int64_t roundOffPaise = 0;  // signed
  std::int64_t totalPaise = 0;
  std::vector<InvoiceLineDoc> lines;
  std::optional<std::string> godownId;
  std::optional<std::string> firmId;
  // The GST of a purchase-side bill that cannot be claimed back; it becomes purchase cost.
  bool taxInCost = false;
  bool operator==(const InvoiceDoc&) const = default;
};

// Money received from (inward) or paid to (outward) a party.
struct PaymentDoc {
  std::string id;
  std::optional<std::string> partyId;
  PaymentDirection direction = PaymentDirection::inward;
  PaymentMode mode = PaymentMode::cash;
  std::int64_t amountPaise = 0;  // the money that changed hands, positive
  std::string paidOn;
  std::int64_t discountPaise = 0;
  std::optional<std::string> accountId;  // none for the general cash or bank account
  std::int64_t tdsPaise = 0;
  std::int64_t tcsPaise = 0;
  bool operator==(const PaymentDoc&) const = default;
};

struct ExpenseDoc {
  std::string id;
  PaymentMode mode = PaymentMode::cash;
  std::int64_t amountPaise = 0;
  std::string paidOn;
  std::optional<std::string> accountId;
  bool operator==(const ExpenseDoc&) const = default;
};

// An advance or a salary payment to a staff member.
struct StaffPaymentDoc {
  std::string id;
  StaffPaymentKind kind = StaffPaymentKind::advance;
  PaymentMode mode = PaymentMode::cash;
  std::int64_t amountPaise = 0;           // money paid out now
  std::int64_t advanceDeductedPaise = 0;  // earlier advance set off against a salary
  std::string paidOn;
  std::optional<std::string> accountId;
  bool operator==(const StaffPaymentDoc&) const = default;
};

// Money moved between two accounts, or one account's balance set right.
struct MoneyMovementDoc {
  std::string id;
  MoneyMovementKind kind = MoneyMovementKind::transfer;
  std::optional<AccountCode> fromKind;
  std::optional<std::string> fromAccountId;
  AccountCode toKind = AccountCode::cash;
  std::optional<std::string> toAccountId;
  std::int64_t amountPaise = 0;  // signed for a correction: positive raises the balance
  std::string movedOn;
  bool operator==(const MoneyMovementDoc&) const = default;
};

struct TransferLineDoc {
  std::string id;
  std::string itemId;
  std::int64_t qtyMilli = 0;  // positive
  std::optional<std::string> batchId;
  std::optional<std::vector<std::string>> serials;
  bool operator==(const TransferLineDoc&) const = default;
};

// A stock transfer between two godowns.
struct TransferDoc {
  std::string id;
  std::string transferDate;
  std::optional<std::string> fromGodownId;
  std::optional<std::string> toGodownId;
  std::vector<TransferLineDoc> lines;
  std::optional<std::string> firmId;
  bool operator==(const TransferDoc&) const = default;
};

}  // namespace morvane
