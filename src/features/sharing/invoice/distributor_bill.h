// The distributor page design: a landscape bill of whole cases and loose eaches with a
// rate per each, the gross, discount and tax of every line, a tax details table and the
// working from the gross value to the bill amount. Called only by InvoicePdf.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/sharing/bill/bill_facts.h"
#include "features/sharing/pdf/pdf_document.h"

namespace morvane {

// The working of one bill from the gross value of its goods to the bill amount.
struct DistributorWorking {
  std::int64_t grossPaise = 0;      // the goods before discount, without tax
  std::int64_t deductionPaise = 0;  // the goods' discounts
  std::int64_t additionPaise = 0;   // taxes, charges and the rest the bill adds

  static DistributorWorking of(const BillFacts& facts);
};

class DistributorBill {
 public:
  // Adds one flow of pages per copy label, in order.
  static void addPages(PdfDocument& document, const BillFacts& facts, bool a5,
                       const std::vector<std::optional<std::string>>& copyLabels);
  // A line's value before its discount and without tax.
  static std::int64_t lineGross(const InvoiceLine& line);
  // The rate per each (base unit) of a line, empty for a line of no quantity.
  static std::string rate(const InvoiceLine& line, const PrintMoney& plain);
  // A rate in basis points as percent: "" for 0, "18" for 1800, "2.5" for 250.
  static std::string pct(std::int64_t basisPoints);
};

}  // namespace morvane
