// A quantity of one product counted in several of its units at once ("2 box + 3 pcs"):
// one text per count level, summed into thousandths of the stock unit. The product
// form's opening stock, the stock adjustment and the bulk count hold one each and read it
// when they save; MixedQtyRow shows its fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "features/items/count_levels.h"

namespace morvane {

class MixedQty {
 public:
  // Spreads initialMilli (below 0 counts as 0) over the levels greedily: whole counts of
  // every level but the last, the rest in the last with up to three decimals. Every
  // level's size must be at least 1.
  explicit MixedQty(std::vector<CountLevel> levels, std::int64_t initialMilli = 0);

  const std::vector<CountLevel>& levels() const { return levels_; }
  const std::vector<std::string>& texts() const { return texts_; }
  void setText(std::size_t level, std::string text);

  // The sum in stock thousandths; empty fields count 0, and any field that is not a
  // quantity makes the whole result empty. Throws the RuleArgumentError of
  // UnitConversion::stockQty for a count too large for its unit.
  std::optional<std::int64_t> stockMilli() const;

 private:
  std::vector<CountLevel> levels_;
  std::vector<std::string> texts_;
};

}  // namespace morvane
