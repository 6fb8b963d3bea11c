// The rules of a product page's variants block: a variant names its parent, a product
// without options may offer to make variants, and a parent lists its variants with their
// stock, price and barcode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/repositories/queries/queries.h"
#include "l10n/app_localizations.h"

namespace morvane {

struct VariantListRow {
  std::string itemId;
  std::string key;  // "variant-" and the id
  std::string title;
  std::string subtitle;
  bool operator==(const VariantListRow&) const = default;
};

class VariantsSectionModel {
 public:
  enum class Shows { Nothing, VariantOf, MakeButton, Parent };

  // Variants may be made where the computer may write and the rights the user may see
  // include "items".
  static bool mayMake(bool canWrite, const std::vector<std::string>& rights);

  // items: the product list, none while it loads.
  VariantsSectionModel(Item product, std::optional<std::vector<ItemStock>> items, bool mayMake,
                       bool variantsOn);

  Shows shows() const;
  const Item& product() const { return product_; }
  bool mayMake() const { return mayMake_; }

  // A variant's parent as found in the list.
  std::optional<Item> parent() const;
  // The variant's own values, "M / Red".
  std::string ownValues() const;

  // A parent's header, "Variants (3)", its option names, "Size · Colour", and its rows.
  std::string header(const AppLocalizations& texts) const;
  std::string optionNames() const;
  std::vector<VariantListRow> rows() const;

 private:
  Item product_;
  std::optional<std::vector<ItemStock>> items_;
  bool mayMake_ = false;
  bool variantsOn_ = false;
};

}  // namespace morvane
