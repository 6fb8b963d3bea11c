// Implements TaxSwitches. Only boolean values of the stored object are switches; a key whose
// value is not a boolean reads as absent and takes its default.
#include "domain/tax/tax_switches.h"

#include "domain/common/json_object.h"

namespace morvane {

TaxSwitches TaxSwitches::of(std::string_view gstModeText,
                            std::optional<std::string_view> switchesJson) {
  std::map<std::string, bool> switches;
  const auto object = jsonObjectText(switchesJson);
  for (const auto& [key, v] : object.items()) {
    if (v.is_boolean()) switches[key] = v.get<bool>();
  }
  return TaxSwitches(std::string(gstModeText), std::move(switches));
}

bool TaxSwitches::value(const std::string& key, bool whenAbsent) const {
  const auto it = switches_.find(key);
  return it == switches_.end() ? whenAbsent : it->second;
}

bool TaxSwitches::tds() const { return value("tds", false); }
bool TaxSwitches::tcs() const { return value("tcs", false); }

bool TaxSwitches::placeOfSupply() const {
  return gstMode_ == "regular" && value("place_of_supply", true);
}

bool TaxSwitches::hsn() const { return gstMode_ == "regular" || value("hsn", true); }

}  // namespace morvane
