// The business's tax switches: TDS, TCS, asking for the place of supply, and HSN/SAC codes on
// products. Read from the GST mode text and the tax_settings JSON of the business row by the
// bill page, the product form and the parties' screens.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace morvane {

class TaxSwitches {
 public:
  // Reads the switches object; an absent or empty text, or JSON that is not an object, gives
  // the defaults. Malformed JSON throws nlohmann::json::parse_error.
  static TaxSwitches of(std::string_view gstModeText, std::optional<std::string_view> switchesJson);

  const std::string& gstMode() const { return gstMode_; }
  const std::map<std::string, bool>& switches() const { return switches_; }

  bool tds() const;
  bool tcs() const;
  // Only a regular business asks for the place of supply (by default it does).
  bool placeOfSupply() const;
  // A regular business always carries HSN/SAC codes; others by the switch, default on.
  bool hsn() const;

  bool operator==(const TaxSwitches&) const = default;

 private:
  TaxSwitches(std::string gstMode, std::map<std::string, bool> switches)
      : gstMode_(std::move(gstMode)), switches_(std::move(switches)) {}
  bool value(const std::string& key, bool whenAbsent) const;

  std::string gstMode_;
  std::map<std::string, bool> switches_;
};

}  // namespace morvane
