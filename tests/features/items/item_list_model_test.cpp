// The item list's rules: filters over the search result, row texts, the filter bar, the
// menu by rights and the ticks of the selections.
#include "features/items/item_list_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// Drives the list model without a database or a window: tests put rows into result, set search,
// brand, category or place, and read back what shown, the texts and the ticks give. The model does
// not run the search itself, so result stands for what a search has already returned. Ticks are
// kept by product id apart from result, which is why they can outlive a row. The rows built here
// use the id as the name too, and hold stock in thousandths, so 5000 is 5 pcs.
ItemStock row(const std::string& id, std::int64_t stockMilli, bool track = true) {
  ItemStock s;
  s.item.id = id;
  s.item.name = id;
  s.item.unit = "pcs";
  s.item.trackStock = track;
  s.stockMilli = stockMilli;
  return s;
}

// Keeps the order of the rows, so comparisons also check the order in which the list shows them.
std::vector<std::string> ids(const std::vector<ItemStock>& rows) {
  std::vector<std::string> out;
  for (const auto& r : rows) out.push_back(r.item.id);
  return out;
}

using Ids = std::vector<std::string>;

TEST(GstRateText, AlwaysHasADecimalPoint) {
  // Rates are in hundredths of a percent: 1250 is 12.5 and 25 is 0.25. One decimal place stays
  // even when it is zero, and a second appears only when needed, as in 0.05.
  const std::pair<std::int64_t, const char*> cases[] = {
      {1800, "18.0"}, {25, "0.25"}, {1250, "12.5"}, {500, "5.0"}, {5, "0.05"}, {0, "0.0"}};
  for (const auto& [bp, text] : cases) EXPECT_EQ(gstRateText(bp), text) << bp;
}

class ItemList : public ::testing::Test {
 protected:
  ItemListModel model;
  void SetUp() override {
    // Shirt is a parent with two variants that point to it by id, and its 5 pcs are the sum of
    // their 2 and 3. Soap, with 4 against a level of 5, is the one product running low.
    ItemStock parent = row("Shirt", 5000);
    parent.item.option1 = "Size";
    ItemStock small = row("Shirt S", 2000);
    small.item.parentItemId = "Shirt";
    ItemStock large = row("Shirt L", 3000);
    large.item.parentItemId = "Shirt";
    ItemStock soap = row("Soap", 4000);
    soap.item.brand = "Lux";
    soap.item.lowStockMilli = 5000;
    ItemStock oil = row("Oil", 9000);
    oil.item.brand = "Dhara";
    // The order matters: later tests reach Oil as index 3 and Soap as index 4.
    model.result = {parent, small, large, oil, soap};
  }
};

TEST_F(ItemList, VariantsShowOnlyWithASearchAPlaceOrRunningLow) {
  EXPECT_EQ(ids(model.shown()), (Ids{"Shirt", "Oil", "Soap"}));
  // Oil stays although it has no "S", because the text does not filter result here; being
  // non-empty is what lets the variants show.
  model.search = "S";
  EXPECT_EQ(ids(model.shown()), (Ids{"Shirt", "Shirt S", "Shirt L", "Oil", "Soap"}));
  model.search = "";
  model.runningLowOnly = true;
  // The parent never runs low, even though its variants' sum is below nothing.
  EXPECT_EQ(ids(model.shown()), (Ids{"Soap"}));
  model.runningLowOnly = false;
  model.place = "g1";
  // With a place chosen, the rows come from its own stock map: Shirt S is the only product in it,
  // so the parent and the other variant go.
  model.placeStock = std::map<std::string, std::int64_t>{{"Shirt S", 1000}};
  EXPECT_EQ(ids(model.shown()), (Ids{"Shirt S"}));
}

TEST_F(ItemList, APlaceHidesProductsWithoutStockThereAndShowsNegativeStockInRed) {
  model.place = "g1";
  // An unset placeStock means not loaded yet, which is different from a loaded map that lacks a
  // product.
  EXPECT_TRUE(model.shown().empty()) << "nothing while the place's stock loads";
  // The filter drops zero but keeps negative stock, so Oil stays at -2 and Soap goes.
  model.placeStock = std::map<std::string, std::int64_t>{{"Oil", -2000}, {"Soap", 0}};
  const auto shown = model.shown();
  ASSERT_EQ(ids(shown), (Ids{"Oil"}));
  const auto texts = lookupAppLocalizations("en");
  // The text takes the place's figure of -2, not the 9 pcs that Oil has overall.
  EXPECT_EQ(model.stockText(texts, shown[0]), "-2 pcs in stock");
  EXPECT_TRUE(model.stockIsRed(shown[0]));
  // Soap runs low on its whole stock (4 of a level of 5) wherever its place stock stands.
  model.placeStock = std::map<std::string, std::int64_t>{{"Soap", 3000}, {"Oil", 3000}};
  EXPECT_TRUE(model.stockIsRed(model.result[4]));
  EXPECT_FALSE(model.stockIsRed(model.result[3]));
  // The text and the colour use different figures: 3 pcs at this place is shown, while the red
  // comes from the whole stock.
  EXPECT_EQ(model.stockText(texts, model.result[4]), "3 pcs in stock");
}

TEST_F(ItemList, BrandAndCategoryFiltersAndTheEmptyTexts) {
  const auto texts = lookupAppLocalizations("en");
  model.brand = "Lux";
  EXPECT_EQ(ids(model.shown()), (Ids{"Soap"}));
  // An unknown brand empties the list, and the text then speaks of a search without hits, not of a
  // shop without products.
  model.brand = "Nobody";
  EXPECT_TRUE(model.shown().empty());
  EXPECT_EQ(model.emptyText(texts), "Nothing found");
  model.brand.reset();
  model.category = "Food";
  EXPECT_EQ(model.emptyText(texts), "Nothing found");
  model.category.reset();
  // result still holds its five rows, so the wording depends on the filters and not on the rows;
  // it makes sense only when shown is empty.
  EXPECT_EQ(model.emptyText(texts), "No products yet. Add the things you sell.");
}

TEST(ItemListRows, SubtitleLeavesOutThePriceWhenTheGridHidesIt) {
  ItemStock r = row("Soap", 0);
  r.item.salePricePaise = 5000;
  r.rateBp = 500;
  // Hiding the price removes just the amount, so the text begins with the space and slash before
  // the unit.
  EXPECT_EQ(ItemListModel::subtitle(r, false), " / pcs · GST 5.0%");
  r.item.category = "Bath";
  EXPECT_EQ(ItemListModel::subtitle(r, true), "₹50.00 / pcs · GST 5.0% · Bath");
  // A rate of zero drops the whole GST part instead of printing "GST 0.0%".
  r.rateBp = 0;
  EXPECT_EQ(ItemListModel::subtitle(r, true), "₹50.00 / pcs · Bath");
}

TEST(ItemListBar, ShowsWithAnyListOrALowStockLevel) {
  ItemListModel model;
  EXPECT_FALSE(model.showsFilterBar(false, false, false));
  EXPECT_TRUE(model.showsFilterBar(false, true, false));
  model.result = {row("Oil", 9000)};
  EXPECT_FALSE(model.showsFilterBar(false, false, false));
  // 9 pcs against a level of 1 is not running low; merely having a level is enough to show the
  // bar.
  model.result[0].item.lowStockMilli = 1000;
  EXPECT_TRUE(model.showsFilterBar(false, false, false));
  // The level is cleared first, so that zero stock on a tracked product is the only thing left
  // that can bring the bar back.
  model.result[0].item.lowStockMilli.reset();
  model.result[0].stockMilli = 0;
  EXPECT_TRUE(model.showsFilterBar(false, false, false)) << "running low";
}

// Compares the complete key lists, so a moved or additional entry fails as well as a missing one.
// The first two entries remain even without rights. With "items" and the flags off only the bulk
// update is added, while "stock" without "items" opens godowns and transfers but not the bulk
// update.
TEST(ItemMenu, EntriesFollowRightsPartyPricesAndDeletion) {
  auto keys = [](const ItemMenuAccess& a) {
    std::vector<std::string> out;
    for (const auto& e : itemMenuEntries(a)) out.push_back(e.key);
    return out;
  };
  EXPECT_EQ(keys({{}, false, false, false}), (Ids{"items-categories", "items-units"}));
  EXPECT_EQ(keys({{"items", "stock"}, true, true, true}),
            (Ids{"items-categories", "items-units", "items-bulk-update", "items-party-prices",
                 "items-price-lists", "items-godowns", "items-transfers", "items-import",
                 "items-delete"}));
  EXPECT_EQ(keys({{"stock"}, true, true, false}),
            (Ids{"items-categories", "items-units", "items-price-lists", "items-godowns",
                 "items-transfers"}));
  EXPECT_EQ(keys({{"items"}, false, false, false}),
            (Ids{"items-categories", "items-units", "items-bulk-update"}));
}

TEST_F(ItemList, TicksSurviveTheSearchAndSelectAllCoversTheWholeResult) {
  model.pressStickers();
  ASSERT_TRUE(model.selecting());
  for (const char* id : {"Oil", "Soap", "Shirt"}) model.toggle(id);
  // Index 4 is Soap. Its tick remains in the set, so three ids are ticked while only two of them
  // are found in result.
  model.result.erase(model.result.begin() + 4);  // a search that drops Soap
  EXPECT_EQ(model.ticked().size(), 3u);
  // Follows the order of result, not the order of ticking, where Oil came first.
  EXPECT_EQ(ids(model.tickedInResult()), (Ids{"Shirt", "Oil"}));
  EXPECT_EQ(model.selectAllState(), ItemListModel::Tick::some);

  model.brand = "Dhara";
  // From a partial state the press ticks the rest. The brand set just before narrows what is shown
  // but not what is ticked.
  model.pressSelectAll();
  EXPECT_EQ(model.selectAllState(), ItemListModel::Tick::all);
  EXPECT_TRUE(model.isTicked("Shirt L")) << "hidden variants and other brands are ticked too";
  // With the whole result ticked, the next press empties the complete set and not only the ids in
  // result.
  model.pressSelectAll();
  EXPECT_TRUE(model.ticked().empty()) << "also the tick of Soap outside the result";
  EXPECT_EQ(model.selectAllState(), ItemListModel::Tick::none);
}

TEST(ItemListSelection, StatesAndWhenTicksClear) {
  ItemListModel m;
  m.result = {row("Oil", 1)};
  // Select-all works before a selection is entered; this gives startDelete a tick to clear.
  m.pressSelectAll();
  EXPECT_TRUE(m.ticked().empty() == false);
  m.startDelete();
  EXPECT_TRUE(m.selecting() && m.deleteMode());
  EXPECT_TRUE(m.ticked().empty()) << "entering a selection clears the ticks";
  m.toggle("Oil");
  // Pressed during a delete selection it switches mode and clears the ticks; pressed during a
  // sticker selection, as further down, it leaves the selection.
  m.pressStickers();  // from the delete selection to the sticker selection
  EXPECT_TRUE(m.selecting() && !m.deleteMode());
  EXPECT_TRUE(m.ticked().empty());
  m.toggle("Oil");
  m.endSelection();
  EXPECT_FALSE(m.selecting());
  EXPECT_TRUE(m.isTicked("Oil")) << "Cancel keeps the ticks until the next entry";
  // Entering again clears the tick that endSelection kept, so the set is already empty before the
  // last check.
  m.pressStickers();
  m.pressStickers();  // back to browsing
  EXPECT_FALSE(m.selecting());
  m.result.clear();
  // With an empty result there is nothing to tick, and the press must leave the set empty.
  m.pressSelectAll();  // nothing to tick
  EXPECT_TRUE(m.ticked().empty());
}

}  // namespace
}  // namespace morvane
