// The value sets that the operation log writes to `payments`: a new payment, its
// cancelling, its moves to and from the recycle bin, and the repository's new receipt
// number after a refusal. Allocations and journal lines are written through their
// companions' insert constructors and LedgerEntry::toCompanion as they stand.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_time.h"
#include "data/local/tables.h"
#include "data/local/values/acting_user.h"

namespace morvane {

struct PaymentInput {
  std::optional<std::string> firmId{};
  std::string id{};
  std::optional<std::string> partyId{};
  std::string direction{};  // "in" or "out"
  std::string mode{};       // "cash", "upi" or "bank"
  std::int64_t amountPaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t tdsPaise = 0;
  std::int64_t tcsPaise = 0;
  std::optional<std::string> accountId{};
  std::string paidOn{};
  std::optional<std::string> reference{};
  std::optional<std::string> note{};
  std::optional<std::string> receiptNumber{};
  std::optional<bool> withBill{};  // none when the operation does not say
};

// Every column but version, status and cancelled_at present (nones as present nones),
// so a new row is version 1 and "active"; written as an insert that updates the row on
// a clash of id.
PaymentsCompanion paymentCreateValues(const PaymentInput& payment, const ActingUser& creator);

PaymentsCompanion paymentCancelValues(DateTime cancelledAt);
// Status "deleted" (bin) or "active" (restore) and the next version.
PaymentsCompanion paymentBinValues(std::int64_t storedVersion);
PaymentsCompanion paymentRestoreValues(std::int64_t storedVersion);
PaymentsCompanion paymentRenumberValues(std::optional<std::string> receiptNumber);

}  // namespace morvane
