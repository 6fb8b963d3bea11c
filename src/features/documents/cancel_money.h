// What the cancel question of a saved bill says of the money paid on it: a walk-in's money
// is paid back, and only told; a named party's may have been given back or stay with it as
// an advance, and the person chooses. Nothing paid, nothing said.
#pragma once

#include <cstdint>

#include "data/repositories/billing/bill_inputs.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

struct CancelMoney {
  std::int64_t paidPaise = 0;
  bool choice = false;  // a named party: given back, or kept as its advance

  // What the repository is told for the answer given (givenBack for a named party).
  MoneyBack back(bool givenBack) const;
};

CancelMoney cancelMoneyOf(const BillSummary& bill);

}  // namespace morvane
