// The `lines` column of a repeat-bill template: a compact JSON array of the template's
// bill lines, each an object with its keys in a fixed order. The repeat-bill writer
// stores them and the bill maker reads them back; serial numbers are never kept here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

struct RepeatBillLine {
  std::optional<std::string> itemId{};  // none for a line typed without a product
  std::string name{};
  std::optional<std::string> hsnSac{};
  std::string unit{};
  std::int64_t qtyMilli = 0;
  std::int64_t unitPricePaise = 0;
  std::int64_t discountPaise = 0;
  std::int64_t taxRateBp = 0;
  bool priceIncludesTax = false;
  std::int64_t unitSizeMilli = 1000;
  // The line's details object (an empty object for none).
  nlohmann::ordered_json details = nlohmann::ordered_json::object();
  std::optional<std::string> batchId{};

  bool operator==(const RepeatBillLine&) const = default;
};

// The array in bill order. Each line gives "item_id", "name", "hsn_sac", "unit",
// "qty_milli", "unit_price_paise", "discount_paise", "tax_rate_bp",
// "price_includes_tax", then "unit_size_milli" only when it is not 1000, "details"
// only when it has a key, "batch_id" only when set.
std::string repeatBillLinesJson(const std::vector<RepeatBillLine>& lines);

// The lines of a stored array; a missing "unit_size_milli" reads as 1000 and missing
// "details" or "batch_id" as none. Fails with RowReadError when the text is not such
// an array.
std::vector<RepeatBillLine> repeatBillLinesFrom(const std::string& stored);

}  // namespace morvane
