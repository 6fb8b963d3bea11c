// The fixed GST geography of India: the 36 states and union territories with their two-digit
// GST codes, then the two special codes of the GST system. Screens, bill printing and the GST
// checks look codes up here; the union-territory flag alone decides UTGST over SGST.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace morvane {

struct GstState {
  std::string_view code;  // two digits, with the leading zero ("04")
  std::string_view name;
  bool unionTerritory = false;  // no legislature of its own: the state half of GST is UTGST
  bool operator==(const GstState&) const = default;
};

class GstStates {
 public:
  // The 38 entries: by name, then "97" Other Territory and "96" Other country.
  static const std::vector<GstState>& all();
  // The entry whose code equals code exactly; absent for anything else.
  static std::optional<GstState> of(std::optional<std::string_view> code);
  // "UTGST" for a union territory's code, else "SGST" (also for unknown or absent codes).
  static std::string_view stateTaxName(std::optional<std::string_view> code);
};

}  // namespace morvane
