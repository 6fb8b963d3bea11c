// Implements PlaceOfSupply: a blank stored code counts as unknown, like an absent one.
#include "domain/tax/place_of_supply.h"

namespace morvane {

bool PlaceOfSupply::isInterState(std::optional<std::string_view> placeState,
                                 std::optional<std::string_view> businessState) {
  if (!placeState || !businessState || placeState->empty() || businessState->empty()) {
    return false;
  }
  return *placeState != *businessState;
}

}  // namespace morvane
