// Size and colour variants of a product: the option values typed as comma-separated text,
// every combination of the two option lists, and the label and name of one variant
// ("Shirt M / Red"). Pure text rules for the product form.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace morvane {

class Variants {
 public:
  Variants() = delete;

  static constexpr std::size_t kMaxValueLength = 30;

  // The trimmed pieces between commas, 1 to 30 characters long (longer ones dropped), the
  // first of each lower-case form kept, in typed order.
  static std::vector<std::string> values(std::string_view text);

  // Each first value with each second value; (first, none) when the second list is empty.
  static std::vector<std::pair<std::string, std::optional<std::string>>> combinations(
      const std::vector<std::string>& first, const std::vector<std::string>& second);

  // The present, non-empty values joined by " / ".
  static std::string label(const std::optional<std::string>& first,
                           const std::optional<std::string>& second);
  // The parent name, a blank and the label.
  static std::string name(std::string_view parent, const std::optional<std::string>& first,
                          const std::optional<std::string>& second);
};

}  // namespace morvane
