// The save-time check of the loyalty points a sale redeems: the party's balance read
// again on the writer inside the save's transaction, so two bills saved one after the
// other (two tabs, two counters after a sync) cannot both spend the same points.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/errors/morvane_error.h"
#include "data/local/app_database.h"
#include "data/local/tables.h"

namespace morvane {

// The points a sale redeems are more than the party has left (another bill used them
// meanwhile); details "available", the points left (0 when none), and "value_paise",
// what they are worth.
class PointsNotAvailable : public MorvaneError {
 public:
  PointsNotAvailable(std::int64_t available, std::int64_t valuePaise)
      : MorvaneError("points_not_available",
                     "Only " + std::to_string(available) + " points are left.",
                     {{"available", std::to_string(available)},
                      {"value_paise", std::to_string(valuePaise)}}) {}
};

// Throws PointsNotAvailable when the party has fewer than `points` left. An edit (`saved`,
// the stored version) gets back the points its stored version redeemed, and keeping those
// or fewer takes nothing new. Call it inside the transaction that records the bill.
void checkPointsLeft(AppDatabase& db, const std::string& partyId, std::int64_t points,
                     const std::optional<Invoice>& saved);

}  // namespace morvane
