// What was settled on each bill, summed in memory from one pass over the rows that settle
// bills (the links of active payments, the returns made from a bill) instead of a search
// for every bill. The home page's overdue figure and the ageing of balances read them so.
// Amounts are summed with IntMath: a sum beyond ±(2^53 - 1) fails with "integer_overflow".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/local/row_cursor.h"
#include "domain/costing/text_ids.h"

namespace morvane {

class BillAmounts {
 public:
  // Rows of (bill id, amount): each link of an active payment (alias p) to a bill (alias
  // a). `condition` narrows the payments further: empty, or beginning " AND ".
  static std::string paidStatement(std::string_view condition = {});
  // Rows of (bill id, amount): each final document of the quoted `types` made from a bill
  // (alias r), its total less its TDS plus its TCS. `condition` narrows the documents
  // further: empty, or beginning " AND ".
  static std::string madeFromStatement(std::string_view types, std::string_view condition = {});

  // Adds the row's amount (column 1) to its bill (column 0); a row without a bill adds
  // nothing.
  void add(const RowCursor& row);
  // The summed amount of the bill; 0 for a bill no row named.
  std::int64_t of(std::string_view billId) const;

 private:
  TextIds bills_;
  std::vector<std::int64_t> paise_;  // by the bill's place in bills_
};

}  // namespace morvane
