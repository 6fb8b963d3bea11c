// The payments table's value sets.
#include "data/local/values/payment_values.h"

#include <utility>

namespace morvane {

// Builds the column sets for a payment through its life: creation, cancelling, binning, restoring
// and a change of receipt number. Each function after the create names only the columns it
// changes. Binning and restoring work out the next version from the stored one passed in, while
// cancelling and renumbering leave the version out.
PaymentsCompanion paymentCreateValues(const PaymentInput& p, const ActingUser& creator) {
  return PaymentsCompanion::insert({.id = p.id,
                                    .direction = p.direction,
                                    .mode = p.mode,
                                    .amountPaise = p.amountPaise,
                                    .paidOn = p.paidOn},
                                   {.firmId = p.firmId,
                                    .partyId = p.partyId,
                                    .discountPaise = p.discountPaise,
                                    .tdsPaise = p.tdsPaise,
                                    .tcsPaise = p.tcsPaise,
                                    .accountId = p.accountId,
                                    .reference = p.reference,
                                    .note = p.note,
                                    .receiptNumber = p.receiptNumber,
                                    .withBill = p.withBill,
                                    .createdBy = creator.id,
                                    .createdByName = creator.name});
}

PaymentsCompanion paymentCancelValues(DateTime cancelledAt) {
  return {.status = std::string("cancelled"), .cancelledAt = std::optional<DateTime>(cancelledAt)};
}

// The caller has to pass the version now in the row, since the new one is computed here and not by
// the database. A payment at version 3 goes to 4 when binned, and a restore given that 4 writes 5.
PaymentsCompanion paymentBinValues(std::int64_t storedVersion) {
  return {.version = storedVersion + 1, .status = std::string("deleted")};
}

PaymentsCompanion paymentRestoreValues(std::int64_t storedVersion) {
  return {.version = storedVersion + 1, .status = std::string("active")};
}

// A none is written as a present none, so it clears the stored receipt number.
PaymentsCompanion paymentRenumberValues(std::optional<std::string> receiptNumber) {
  return {.receiptNumber = std::move(receiptNumber)};
}

}  // namespace morvane
