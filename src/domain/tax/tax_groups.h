// Rules for a tax group (a GST rate as the business configures it, made of components such as
// CGST 9 % and SGST 9 %): percentage text, component labels, default component ids, the rate
// of a group, why a group is unusable, and typed percentages. The tax settings screen and the
// repository apply them alike, so a group the screen accepts is one the repository stores.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morvane {

// One component of a group: kind is "cgst", "sgst", "utgst", "igst" or "exempt".
struct TaxPart {
  std::string kind;
  std::int64_t rateMilliPct = 0;  // thousandths of a percent, 9000 = 9 %
  bool operator==(const TaxPart&) const = default;
};

enum class TaxGroupProblem { zeroOnly, notHalves, uneven, sum, noIgst };

class TaxGroups {
 public:
  // A rate in thousandths of a percent as a plain number: 18, 2.5, 0.125.
  static std::string percent(std::int64_t milliPct);
  // "Exempt" for "exempt", else e.g. "CGST@9%".
  static std::string label(std::string_view kind, std::int64_t milliPct);
  // The name from which every computer derives the id of a business's default component.
  static std::string defaultIdKey(std::string_view businessId, std::string_view kind,
                                  std::int64_t milliPct);
  // The id of that default component: the name-based id of defaultIdKey.
  static std::string defaultId(std::string_view businessId, std::string_view kind,
                               std::int64_t milliPct);
  // The group's rate in basis points: the parts other than IGST and exempt, summed, / 10.
  static std::int64_t rateOf(const std::vector<TaxPart>& parts);
  // Why the group cannot be used, or absent when it can.
  static std::optional<TaxGroupProblem> problem(std::int64_t rateBp,
                                                const std::vector<TaxPart>& parts, bool hasIgst);
  // A typed percentage ("12.5") in thousandths of a percent, 0 to 100000; absent otherwise.
  static std::optional<std::int64_t> parsePercent(std::string_view text);
};

}  // namespace morvane
