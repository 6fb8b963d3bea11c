// The bill the print-layout preview renders: a three-line sale to "Sunrise Traders" made
// through the real repository operations in a throw-away in-memory database that holds a
// copy of the business row (and the firm row), then read back with the bill query. Nothing
// reaches the business's own database. Plain engine code, run off the UI thread.
#pragma once

#include <optional>

#include "data/local/tables.h"
#include "data/repositories/queries/bill_records.h"

namespace morvane {

// The sample is taxed when the shop as bills see it (billShop of the business and the firm)
// is registered for regular GST. Failures of the repository or the query reach the caller
// after the database is closed.
BillDetail samplePrintBill(const BusinessData& business, const std::optional<Firm>& firm);

}  // namespace morvane
