// Whether a supply crosses a state border, from the two-digit state codes of the place of
// supply and of the business (or firm). The bill page and the repository decide IGST against
// CGST and SGST with it; an unknown state on either side means an intra-state supply.
#pragma once

#include <optional>
#include <string_view>

namespace morvane {

class PlaceOfSupply {
 public:
  // True when both codes are known (present and not empty) and differ.
  static bool isInterState(std::optional<std::string_view> placeState,
                           std::optional<std::string_view> businessState);
};

}  // namespace morvane
