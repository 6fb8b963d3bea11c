// The rules that put a product on a bill row and price it: where the price comes from
// (the party's own price, its price list, its last price, else the product's sale,
// wholesale or purchase price), its conversion to the bill's tax inclusion, the default
// discount and the batch sold first; switching a whole bill between tax-inclusive and
// tax-exclusive prices; a unit price from a typed line amount; and the number texts of
// the page's money and percent boxes. Stateless; rows are changed in place and the
// caller republishes the open bills. Everything a rule knows of the bill and its party
// comes in a RowContext.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/party_records.h"
#include "domain/batches/batch_stock.h"
#include "domain/products/product_settings.h"
#include "features/bill_page/bill_draft.h"

namespace morvane {

struct RowContext {
  bool supplierSide = false;
  bool includesTax = true;
  ProductSettings settings;
  // Known prices for the party, best first: the first that matches a row wins.
  std::vector<LastPrice> prices;
  // The batches with their stock of the batch-tracked products on the bill.
  std::map<std::string, std::vector<BatchStock>> batches;
};

class RowRules {
 public:
  RowRules() = delete;

  // The caller has set the row's quantity already.
  static void choose(BillRow& row, const ItemStock& product, const RowContext& context);
  // Prices a product row again; typed prices and discounts stay. Rows without a
  // product are left alone.
  static void refresh(BillRow& row, const RowContext& context);
  static void switchTax(BillDraft& bill, bool includesTax);
  // The unit price that makes the line come to `typedPaise`, given the line's total as
  // it stands (which carries its tax and percent discount), or none.
  static std::int64_t priceForAmount(const BillRow& row, std::int64_t typedPaise,
                                     std::optional<std::int64_t> currentTotalPaise);
  static void showDiscount(BillRow& row);
  // A typed amount; none for blank or unreadable text.
  static std::optional<std::int64_t> paise(std::string_view text);
  // Hundredths as the boxes show them: 1200 -> "12", 1250 -> "12.5", 1205 -> "12.05".
  static std::string plain(std::int64_t hundredths);
};

}  // namespace morvane
