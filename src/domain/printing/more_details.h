// The extra registration details of a business or firm (PAN, FSSAI licence, drug licence)
// that print in the shop block of bills under the GSTIN, in list order. Reading is lenient:
// a stored list that does not read as a whole gives no details, so a bad entry never stops a
// bill from printing. Also checks the two numbers whose form is known (PAN and FSSAI).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

struct MoreDetail {
  std::string name;
  std::string value;
  bool print = true;

  // "name", "value", "print".
  nlohmann::ordered_json toJson() const;

  bool operator==(const MoreDetail&) const = default;
};

class MoreDetails {
 public:
  // Empty for absent, empty or unreadable text, and when any entry is malformed.
  static std::vector<MoreDetail> parse(std::optional<std::string_view> text);
  // "name: value" of each detail that prints, in order.
  static std::vector<std::string> printed(std::optional<std::string_view> text);
  // The firm's text when it holds at least one detail, else the business's.
  static std::optional<std::string> forFirm(std::optional<std::string_view> businessText,
                                            std::optional<std::string_view> firmText);
  // Nothing for an empty list, so saving an emptied editor clears the stored details.
  static std::optional<nlohmann::ordered_json> toPayload(const std::vector<MoreDetail>& details);
  static bool isPan(std::string_view name);
  // "pan", "fssai" or nothing.
  static std::optional<std::string> formatError(std::string_view name, std::string_view value);
};

}  // namespace morvane
