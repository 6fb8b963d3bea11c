// The purchase bills a GST return of one GSTIN is checked against. A business with
// several firms files one return per GSTIN, so only the bills of the firms holding it
// count; a bill without a firm is the first firm's, as everywhere bills go by firm.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/reports/report_queries.h"

namespace morvane {

// The final purchase bills from suppliers with a GSTIN, whether or not they gave credit,
// kept to the firms whose GSTIN is `gstin` (compared upper-cased). Every such bill without
// a GSTIN, or in a business without firms; none when firms are in use and none of them
// holds the GSTIN.
std::vector<PurchaseInvoice> purchaseInvoicesOfGstin(const ReportQueries& reports,
                                                     const DateRange& range,
                                                     const std::optional<std::string>& gstin);

}  // namespace morvane
