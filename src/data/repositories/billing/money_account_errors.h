// The refusal of the money account operations: an account that still holds money is
// not removed. Its code is the one the error display matches for its text.
#pragma once

#include "core/errors/morvane_error.h"

namespace morvane {

// The account's booked balance (cash or bank) is not zero.
class AccountHasBalance : public MorvaneError {
 public:
  AccountHasBalance()
      : MorvaneError("account_has_balance", "Move the money out of this account first.") {}
};

}  // namespace morvane
