// What the product cell and the party box of the bill page suggest for the text typed
// into them, and the line under each product suggestion. Plain functions over the lists
// that the page holds; the widgets add the marker entries and show the result.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/item_records.h"
#include "data/repositories/queries/party_records.h"
#include "features/bill_page/bill_draft.h"
#include "features/invoices/cost_margin.h"
#include "l10n/app_localizations.h"

namespace morvane {

// The products a bill's product boxes offer, with their names in lower case, made once for
// each list of products and shared by every row.
struct OfferedProducts {
  explicit OfferedProducts(std::vector<ItemStock> offered = {});
  std::vector<ItemStock> products;
  std::vector<std::string> lowerNames;  // by the products' order
};
using OfferedProductsPtr = std::shared_ptr<const OfferedProducts>;

struct EntrySuggestions {
  static constexpr std::size_t kMaxProducts = 10;
  static constexpr std::size_t kMaxParties = 8;

  // Offered products whose name holds the text (without its quantity prefix, in any
  // case) or whose barcode is that text; every product for an empty text; none while the
  // row's product is named exactly so. In the order offered, at most kMaxProducts.
  static std::vector<const ItemStock*> products(const BillRow& row, const OfferedProducts& offered,
                                                const std::string& text);
  // Parties whose name or phone holds the trimmed text, in any case; all for an empty
  // text. In the order given, at most kMaxParties.
  static std::vector<const PartyBalance*> parties(const std::vector<PartyBalance>& parties,
                                                  const std::string& text);
  // The sale price, the purchase cost of one base unit when costs are given (not null) and
  // one is known, the stock of a product whose stock is tracked and the barcode, joined by
  // " · ".
  static std::string productLine(const AppLocalizations& texts, const ItemStock& product,
                                 const AverageCosts* costs);
};

}  // namespace morvane
