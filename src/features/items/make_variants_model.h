// The rules of the make-variants dialog: the starting option names, the values and pairs
// worked out from the four fields on every change, the count line, the names previewed
// for up to six pairs, when Save is enabled and why it never can be (the product's stock).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/local/tables.h"
#include "data/repositories/billing/item_inputs.h"
#include "l10n/app_localizations.h"

namespace morvane {

class MakeVariantsModel {
 public:
  static constexpr std::size_t kMaxPairs = 100;
  static constexpr std::size_t kPreviewMax = 6;
  static constexpr int kOptionNameMax = 20;

  // stockMilli: the product's stock now; a product with stock cannot get its first
  // variants (each variant keeps its own).
  MakeVariantsModel(const AppLocalizations& texts, Item product, std::int64_t stockMilli = 0);

  // Adding to a parent: the option names are fixed.
  bool adding() const { return adding_; }
  // No second option can be added to a parent that has none.
  bool showsOption2() const;

  std::string name1, name2, values1, values2;

  std::vector<std::string> firstValues() const;
  // None while the second option has no name.
  std::vector<std::string> secondValues() const;
  std::vector<VariantPair> pairs() const;

  std::string countText(const AppLocalizations& texts) const;
  bool tooMany() const { return pairs().size() > kMaxPairs; }
  // The names to be made, for 1 to 6 pairs; empty otherwise.
  std::string preview() const;
  bool canSave() const;
  // Why Save cannot make the variants whatever is typed: the stock refusal; none otherwise.
  std::optional<std::string> refusal(const AppLocalizations& texts) const;

  const Item& product() const { return product_; }

 private:
  Item product_;
  bool adding_ = false;
  bool hasStock_ = false;
};

}  // namespace morvane
