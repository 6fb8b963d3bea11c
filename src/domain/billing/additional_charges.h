// The three additional charges a business can switch on for its sale bills (making charges,
// packing, an adjustment), kept under "charges" of transaction_settings, and the arithmetic
// the bill page uses to turn a typed charge into a bill line. There are always exactly three
// charges, by position; a stored list is filled from the defaults or cut to three.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// The named values of AdditionalCharge::copyWith; unset ones stay.
struct AdditionalChargeChange {
  std::optional<bool> on = std::nullopt;
  std::optional<bool> percent = std::nullopt;
  std::optional<std::optional<std::string>> taxRateId = std::nullopt;
  std::optional<bool> taxed = std::nullopt;
};

struct AdditionalCharge {
  std::string name;
  bool on = false;
  std::optional<std::string> sac;
  bool taxed = false;
  std::optional<std::string> taxRateId;
  bool percent = false;  // the typed amount is a percentage of the goods

  // "name", "on", "sac", "taxed", "tax_rate_id" (null unless taxed), "kind".
  nlohmann::ordered_json toJson() const;
  AdditionalCharge copyWith(const AdditionalChargeChange& change) const;

  bool operator==(const AdditionalCharge&) const = default;
};

// A line's amount after discount in paise and its GST rate in basis points.
using GoodsLine = std::pair<std::int64_t, std::int64_t>;

struct AdditionalCharges {
  bool on = false;
  std::array<AdditionalCharge, 3> list;

  // The defaults: "Making charges" (percent), "Packing" and "Adjustment", all off.
  static AdditionalCharges defaults();
  // Throws JsonShapeError for a charge element that is not an object or a name, SAC or rate
  // id that is not text.
  static AdditionalCharges parse(std::optional<std::string_view> transactionSettings);

  nlohmann::ordered_json toJson() const;
  // (position, charge) of the charges on with a name; empty while the feature is off.
  std::vector<std::pair<int, AdditionalCharge>> active() const;

  // A percentage (hundredths of a percent) of the base rounded half away from zero, or the
  // flat value itself.
  static std::int64_t amount(std::int64_t basePaise, bool percent, std::int64_t value);
  static std::int64_t goodsBeforeTax(const std::vector<GoodsLine>& lines, bool pricesIncludeTax);

  bool operator==(const AdditionalCharges&) const = default;
};

}  // namespace morvane
