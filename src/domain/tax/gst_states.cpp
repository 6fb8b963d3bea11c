// The state table itself. The order is part of the contract: pickers list the states in it.
#include "domain/tax/gst_states.h"

namespace morvane {

// Holds the states as one constant table and answers lookups from it. A code goes through of,
// which scans the table, and stateTaxName reads the flag of the entry found, so a new or changed
// row takes effect in every lookup.
const std::vector<GstState>& GstStates::all() {
  // Built once, on the first call, even when threads race for it, and kept until the program ends,
  // so callers may hold the reference. The views in it point at string literals.
  static const std::vector<GstState> states = {
      {"35", "Andaman and Nicobar Islands", true},
      {"37", "Andhra Pradesh", false},
      {"12", "Arunachal Pradesh", false},
      {"18", "Assam", false},
      {"10", "Bihar", false},
      {"04", "Chandigarh", true},
      {"22", "Chhattisgarh", false},
      {"26", "Dadra and Nagar Haveli and Daman and Diu", true},
      {"07", "Delhi", false},
      {"30", "Goa", false},
      {"24", "Gujarat", false},
      {"06", "Haryana", false},
      {"02", "Himachal Pradesh", false},
      {"01", "Jammu and Kashmir", false},
      {"20", "Jharkhand", false},
      {"29", "Karnataka", false},
      {"32", "Kerala", false},
      {"38", "Ladakh", true},
      {"31", "Lakshadweep", true},
      {"23", "Madhya Pradesh", false},
      {"27", "Maharashtra", false},
      {"14", "Manipur", false},
      {"17", "Meghalaya", false},
      {"15", "Mizoram", false},
      {"13", "Nagaland", false},
      {"21", "Odisha", false},
      {"34", "Puducherry", false},
      {"03", "Punjab", false},
      {"08", "Rajasthan", false},
      {"11", "Sikkim", false},
      {"33", "Tamil Nadu", false},
      {"36", "Telangana", false},
      {"16", "Tripura", false},
      {"09", "Uttar Pradesh", false},
      {"05", "Uttarakhand", false},
      {"19", "West Bengal", false},
      {"97", "Other Territory", false},
      {"96", "Other country", false},
  };
  return states;
}

std::optional<GstState> GstStates::of(std::optional<std::string_view> code) {
  if (!code) return std::nullopt;
  for (const GstState& s : all()) {
    // Compared as text, so "4" does not find "04".
    if (s.code == *code) return s;
  }
  return std::nullopt;
}

std::string_view GstStates::stateTaxName(std::optional<std::string_view> code) {
  const auto state = of(code);
  // The flag decides, not the name: "04" Chandigarh gives UTGST, while "07" Delhi is stored with
  // false and gives SGST.
  return state && state->unionTerritory ? "UTGST" : "SGST";
}

}  // namespace morvane
