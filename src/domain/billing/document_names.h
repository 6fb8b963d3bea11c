// The business's own printed titles of its eleven document kinds ("TAX INVOICE" renamed to
// "CASH MEMO"), kept under "doc_names" of transaction_settings, and the bill-of-supply switch.
// Read by the bill renderers and written by the numbering settings screen; titles are stored
// trimmed, never empty and at most 40 characters long.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

using TitleMap = std::map<std::string, std::string>;

class DocumentNames {
 public:
  using Settings = std::optional<std::string_view>;

  static constexpr std::size_t kMaxTitleLength = 40;

  // The eleven kinds in the order titles are stored.
  static const std::vector<std::string>& kinds();

  // Only the eleven kinds, only text values, trimmed, blank ones left out.
  static TitleMap parse(Settings settings);
  static std::string title(Settings settings, std::string_view kind, std::string_view standard);
  static bool billOfSupplyNoTax(Settings settings);
  // The "doc_names" object to store from the typed titles.
  static nlohmann::ordered_json toSettings(const TitleMap& typed);
};

}  // namespace morvane
