// The inputs of the product and stock operations of the repository: a new product with
// its opening stock, an opening batch, a wanted variant and one line of a stock
// transfer. The product form, the import and the sample business build them; they are
// plain values and check nothing themselves.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace morvane {

// A batch a new product starts with.
struct OpeningBatch {
  std::string number;
  std::optional<std::string> expiryOn;  // YYYY-MM-DD
  std::int64_t qtyMilli = 0;

  // {"number", "expiry_on" when set, "qty_milli"}.
  nlohmann::ordered_json toJson() const;
  bool operator==(const OpeningBatch&) const = default;
};

// A new product. `fields` holds further item payload keys chosen by the caller (for
// example "kind", "purchase_price_paise", "mrp_paise"); the named values follow them.
struct ItemInput {
  nlohmann::ordered_json fields = nlohmann::ordered_json::object();
  std::string name;
  std::int64_t salePricePaise = 0;
  std::optional<std::string> taxRateId;
  bool trackStock = false;
  std::string unit = "pcs";
  std::optional<std::string> barcode;
  std::optional<std::string> category;
  std::optional<std::string> hsnSac;
  std::optional<std::int64_t> lowStockMilli;
  bool priceIncludesTax = true;
  std::int64_t openingStockMilli = 0;
  std::optional<std::string> openingDate;  // YYYY-MM-DD; today's business date when none
  std::optional<std::string> openingGodownId;
  std::vector<OpeningBatch> openingBatches;
  std::vector<std::string> openingSerials;

  bool operator==(const ItemInput&) const = default;
};

// The option values of one wanted variant.
struct VariantPair {
  std::string value1;
  std::optional<std::string> value2;

  bool operator==(const VariantPair&) const = default;
};

// Product id to the item payload keys to write for it, in the editor's order.
using ItemEdits = std::vector<std::pair<std::string, nlohmann::ordered_json>>;

// One line of a stock transfer.
struct TransferLineInput {
  std::string itemId;
  std::int64_t qtyMilli = 0;
  std::optional<std::string> batchId;
  std::vector<std::string> serials;

  bool operator==(const TransferLineInput&) const = default;
};

}  // namespace morvane
