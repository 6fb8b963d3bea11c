/*
 * Derives the category counts, the products without a category and the products a move can offer
 * from the one list handed to setItems, afresh on each call, so a new list needs no other update.
 * A missing category and an empty one are treated alike. The permission and rename rules hold no
 * state, and the ticks keep their own ids apart from the products.
 */
#include "features/items/categories_model.h"

#include <algorithm>
#include <map>

#include "data/repositories/billing/trimmed.h"
#include "domain/units/unicode_text.h"

namespace morvane {

namespace {
bool hasCategory(const Item& item) { return item.category && !item.category->empty(); }
}  // namespace

bool CategoriesModel::mayChange(bool canWrite, const std::vector<std::string>& rights) {
  return canWrite && std::find(rights.begin(), rights.end(), "items") != rights.end();
}

std::vector<CategoryCount> CategoriesModel::categories() const {
  std::map<std::string, std::int64_t> counts;
  for (const auto& row : items_) {
    if (hasCategory(row.item)) ++counts[*row.item.category];
  }
  std::vector<CategoryCount> out;
  out.reserve(counts.size());
  for (const auto& [category, count] : counts) out.push_back({category, count});
  // The map's order is by exact text, so of two that differ only in letter case the
  // upper-case one stays first.
  std::stable_sort(out.begin(), out.end(), [](const CategoryCount& a, const CategoryCount& b) {
    return text::lowerAscii(a.category) < text::lowerAscii(b.category);
  });
  return out;
}

std::int64_t CategoriesModel::withoutCategory() const {
  return std::count_if(items_.begin(), items_.end(),
                       [](const ItemStock& row) { return !hasCategory(row.item); });
}

std::optional<CategoryRename> CategoriesModel::rename(const std::string& from,
                                                      const std::optional<std::string>& answer) {
  if (!answer) return std::nullopt;
  // The trimmed answer is compared with the old name as it stands, so a stored "Tea " answered
  // with "Tea " still gives a rename, to "Tea".
  const std::string to = trimmed(*answer);
  if (to == from) return std::nullopt;
  return CategoryRename{from, to.empty() ? std::nullopt : std::optional<std::string>(to)};
}

std::vector<Item> CategoriesModel::movable(const std::string& target) const {
  std::vector<Item> out;
  for (const auto& row : items_) {
    // A product without a category counts as "", so it is offered for every target but the empty
    // one.
    if (row.item.category.value_or("") != target) out.push_back(row.item);
  }
  return out;
}

void MoveTicks::set(const std::string& itemId, bool ticked) {
  // Ticking twice keeps the first place; unticking and ticking again puts the id last.
  const auto it = std::find(ids_.begin(), ids_.end(), itemId);
  if (ticked && it == ids_.end()) ids_.push_back(itemId);
  if (!ticked && it != ids_.end()) ids_.erase(it);
}

bool MoveTicks::ticked(const std::string& itemId) const {
  return std::find(ids_.begin(), ids_.end(), itemId) != ids_.end();
}

}  // namespace morvane
