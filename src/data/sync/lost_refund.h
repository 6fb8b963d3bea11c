// The money given back with a change kept as lost that still stands: a cancel or bin of a
// bill that lost to another counter's, with the refund recorded beside it, which moved all
// the same. The sync problems row and the saved bill both name it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/local/tables.h"

namespace morvane {

// The refund that stands with one kept change, 0 when none.
std::int64_t refundStanding(const SyncRejection& rejection);

// The refunds that stand with the kept changes of one bill.
std::int64_t refundStandingOnBill(const std::vector<SyncRejection>& rejections,
                                  const std::string& billId);

}  // namespace morvane
