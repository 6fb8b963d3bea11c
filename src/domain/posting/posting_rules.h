// The one place that decides which accounts a document touches, with which sign, and how its
// stock moves. Pure: each rule reads only its arguments and returns a Posting whose ids are
// name-based, so a document posted twice, here or on another computer, leaves one set of rows.
// The local store calls the rules inside the transaction of the operation it applies.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/posting/account_code.h"
#include "domain/posting/posting_documents.h"
#include "domain/posting/posting_drafts.h"

namespace morvane {

class PostingRules {
 public:
  // Bills. The cancel rules mirror the bill under their own source type and stock kind, dated
  // the cancellation day. An unbalanced bill throws JournalUnbalanced.
  static Posting invoiceFinalized(const InvoiceDoc& doc);
  static Posting purchaseFinalized(const InvoiceDoc& doc);
  static Posting creditNote(const InvoiceDoc& doc);
  static Posting debitNote(const InvoiceDoc& doc);
  static Posting challanIssued(const InvoiceDoc& doc);
  static Posting invoiceCancelled(const InvoiceDoc& doc, std::string_view date);
  static Posting purchaseCancelled(const InvoiceDoc& doc, std::string_view date);
  static Posting creditNoteCancelled(const InvoiceDoc& doc, std::string_view date);
  static Posting debitNoteCancelled(const InvoiceDoc& doc, std::string_view date);
  static Posting challanCancelled(const InvoiceDoc& doc, std::string_view date);

  // The rule a bill of this kind ("sale", "purchase", "credit_note", "debit_note",
  // "delivery_challan", ...) posts when it is saved, edited or restored, and when it is
  // cancelled. Quotations, orders and proforma bills post an empty posting; a kind not named
  // posts as a sale. Simple stock-in documents post as "purchase", stock-out as "debit_note".
  static Posting forKind(std::string_view kind, const InvoiceDoc& doc);
  static Posting cancelForKind(std::string_view kind, const InvoiceDoc& doc, std::string_view date);

  static Posting payment(const PaymentDoc& doc);
  static Posting paymentCancelled(const PaymentDoc& doc, std::string_view date);
  static Posting expense(const ExpenseDoc& doc);
  static Posting expenseCancelled(const ExpenseDoc& doc, std::string_view date);
  static Posting staffPayment(const StaffPaymentDoc& doc);
  static Posting staffPaymentCancelled(const StaffPaymentDoc& doc, std::string_view date);
  static Posting moneyMovement(const MoneyMovementDoc& doc);
  static Posting moneyMovementCancelled(const MoneyMovementDoc& doc, std::string_view date);

  // Side postings of a bill, under the bill's id; none when the amount is below 1 paisa.
  static std::optional<Posting> tds(std::string_view billId, std::string_view partyId,
                                    std::string_view date, std::int64_t amountPaise);
  static std::optional<Posting> tdsCancelled(std::string_view billId, std::string_view partyId,
                                             std::string_view date, std::int64_t amountPaise);
  static std::optional<Posting> tcs(std::string_view billId, std::string_view partyId,
                                    std::string_view date, std::int64_t amountPaise);
  static std::optional<Posting> tcsCancelled(std::string_view billId, std::string_view partyId,
                                             std::string_view date, std::int64_t amountPaise);
  static std::optional<Posting> commission(std::string_view billId, std::string_view referrerId,
                                           std::string_view date, std::int64_t amountPaise);
  static std::optional<Posting> commissionCancelled(std::string_view billId,
                                                    std::string_view referrerId,
                                                    std::string_view date,
                                                    std::int64_t amountPaise);

  // Openings, under source "opening" with the party or money account id as source id.
  static Posting moneyAccountOpening(std::string_view moneyAccountId, AccountCode account,
                                     std::int64_t amountPaise, std::string_view date);
  static Posting partyOpeningBalance(std::string_view partyId, std::int64_t amountPaise,
                                     std::string_view date);
  // One "opening" movement, no journal; an empty posting for a quantity of 0.
  static Posting openingStock(
      std::string_view itemId, std::int64_t qtyMilli, std::string_view date,
      const std::optional<std::string>& firmId, const std::optional<std::string>& godownId,
      const std::optional<std::string>& batchId = std::nullopt,
      const std::optional<std::vector<std::string>>& serials = std::nullopt);

  // Stock only: two movements per line (source godown first), and a returned container.
  static Posting stockTransfer(const TransferDoc& doc);
  static Posting stockTransferCancelled(const TransferDoc& doc, std::string_view date);
  static Posting containerReturn(std::string_view returnId, std::string_view itemId,
                                 std::int64_t qtyMilli, std::string_view date);

  // A referrer's commission on a base: "percent" takes value in basis points (capped at
  // 100 %) and rounds half up; any other kind is a flat amount, at most the base.
  static std::int64_t commissionFor(std::string_view kind, std::int64_t value,
                                    std::int64_t basePaise);
  // The share of a sale's commission that a return of returnSubtotal takes back, truncated,
  // at most the commission.
  static std::int64_t returnedCommission(std::int64_t saleCommission, std::int64_t saleSubtotal,
                                         std::int64_t returnSubtotal);
};

}  // namespace morvane
