// The documents as the lists, bill screens, payment dialogs and printed bills read them:
// one document in a list (BillSummary), one document with everything its screen and print
// need (BillDetail), and a sale order line with what is still to deliver (OrderPending).
// Plain values; money in paise, quantities in thousandths.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

struct BillSummary {
  Invoice invoice;
  std::string number;
  std::optional<std::string> partyName;
  std::int64_t paidPaise = 0;  // active allocations, at most total - TDS + TCS
  std::optional<std::string> billedAs;
  // What the bill's final returns take off it: their totals less the TDS (plus the TCS)
  // that they give back.
  std::int64_t returnedPaise = 0;
  std::optional<std::string> sourceNumber;
  std::optional<std::string> sourceDate;
  // The supplier's own number and date of the bill a supplier's return is made from.
  std::optional<std::string> sourceSupplierNumber;
  std::optional<std::string> sourceSupplierDate;

  // What is still owed on a final sale or purchase, never below 0; 0 for every other one.
  std::int64_t duePaise() const;
  // Something is due and the due date sorts before `date` (year-month-day).
  bool overdueOn(std::string_view date) const;

  bool operator==(const BillSummary&) const = default;
};

struct BillDetail {
  BillSummary summary;
  std::vector<InvoiceLine> lines;  // by position
  std::optional<Party> party;
  BusinessData shop;  // with the firm's details in place of the business's
  std::optional<std::int64_t> partyBalancePaise;
  std::vector<std::string> paymentModes;
  std::map<std::string, std::string> modelNos;
  std::map<std::string, std::string> barcodes;
  std::map<std::string, std::string> brands;
  std::map<std::string, std::int64_t> baseSizes;
  std::optional<std::string> salesmanName;

  bool operator==(const BillDetail&) const = default;
};

struct OrderPending {
  InvoiceLine line;
  std::int64_t pendingMilli = 0;  // thousandths of the line's own unit
  bool operator==(const OrderPending&) const = default;
};

// The business row as a document of `firm` prints it: the firm's name, GSTIN, state,
// address and contacts in place of the business's, the legal name kept, and GST mode
// "none" when the firm has no GSTIN. Without a firm the row itself.
BusinessData billShop(const BusinessData& business, const std::optional<Firm>& firm);

}  // namespace morvane
