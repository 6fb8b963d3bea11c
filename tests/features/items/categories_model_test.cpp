// Categories without widgets: counts by exact text in lower-case order, what a rename
// writes, the products a move offers and the ticks in their order.
#include "features/items/categories_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Checks the category rules on plain values, with products built by product(), whose names derive
// from their ids. The model is filled by setItems() and then asked for counts or movable products,
// while rename() is static and needs no model.
ItemStock product(const std::string& id, std::optional<std::string> category) {
  ItemStock row;
  row.item.id = id;
  row.item.name = "P " + id;
  row.item.category = std::move(category);
  return row;
}

TEST(CategoriesModel, CountsByExactTextSortedByLowerCase) {
  CategoriesModel model;
  model.setItems({product("1", "tea"), product("2", "Beverages"), product("3", "Tea"),
                  product("4", std::nullopt), product("5", "tea"), product("6", ""),
                  product("7", "apple")});
  // Tea and tea are equal in lower case but stay two categories with counts of their own.
  EXPECT_EQ(model.categories(),
            (std::vector<CategoryCount>{{"apple", 1}, {"Beverages", 1}, {"Tea", 1}, {"tea", 2}}));
  // Product 4 has no category and product 6 an empty one; both count as without.
  EXPECT_EQ(model.withoutCategory(), 2);
}

TEST(CategoriesModel, ARenameWritesOnlyAChangedTextAndEmptyTakesTheCategoryAway) {
  EXPECT_EQ(CategoriesModel::rename("Tea", std::nullopt), std::nullopt);
  EXPECT_EQ(CategoriesModel::rename("Tea", " Tea "), std::nullopt);
  EXPECT_EQ(CategoriesModel::rename("Tea", "Beverages"), (CategoryRename{"Tea", "Beverages"}));
  // Blanks are trimmed first, so only spaces means no category.
  EXPECT_EQ(CategoriesModel::rename("Tea", "  "), (CategoryRename{"Tea", std::nullopt}));
}

TEST(CategoriesModel, TheMoveOffersProductsOutsideTheTargetAndKeepsTickOrder) {
  CategoriesModel model;
  model.setItems({product("1", "Tea"), product("2", "tea"), product("3", std::nullopt)});
  std::vector<std::string> ids;
  for (const auto& item : model.movable("Tea")) ids.push_back(item.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"2", "3"}));

  MoveTicks ticks;
  ticks.set("3", true);
  ticks.set("2", true);
  ticks.set("1", true);
  ticks.set("2", false);
  // Ticking 3 again keeps its first place, and unticking 2 removes it: 3, 1.
  ticks.set("3", true);
  EXPECT_EQ(ticks.ids(), (std::vector<std::string>{"3", "1"}));
}

}  // namespace
}  // namespace morvane
