// The fixed list of standard units that the unit picker offers, each with the GST unit
// quantity code that returns report for it. The list and its order are constant; the
// shop's own units come after it.
#pragma once

#include <string>
#include <vector>

namespace morvane {

struct StandardUnit {
  std::string shortName;  // stored on products and printed, lower case ("bag")
  std::string plural;     // English name shown in the picker ("Bags")
  std::string gstCode;    // GST unit quantity code ("BAG")

  bool operator==(const StandardUnit&) const = default;
};

// The 29 standard units in picker order.
const std::vector<StandardUnit>& standardUnits();

}  // namespace morvane
