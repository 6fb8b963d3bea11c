// Reads the refund a kept change names in its details.
#include "data/sync/lost_refund.h"

#include <nlohmann/json.hpp>

#include "core/money/int_math.h"

namespace morvane {

std::int64_t refundStanding(const SyncRejection& rejection) {
  if (!rejection.details) return 0;
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // counts as 0.
  const auto details = nlohmann::json::parse(*rejection.details, nullptr, false);
  if (!details.is_object()) return 0;
  const auto it = details.find("refund_paise");
  if (it == details.end() || !it->is_number_integer()) return 0;
  // A negative amount counts as 0, so it cannot lower a bill's sum.
  return std::max<std::int64_t>(0, it->get<std::int64_t>());
}

std::int64_t refundStandingOnBill(const std::vector<SyncRejection>& rejections,
                                  const std::string& billId) {
  std::int64_t sum = 0;
  for (const SyncRejection& r : rejections) {
    // Each matching change adds its own refund: 500 and 200 on one bill give 700.
    if (r.entity == "invoice" && r.entityId == billId) sum = IntMath::add(sum, refundStanding(r));
  }
  return sum;
}

}  // namespace morvane
