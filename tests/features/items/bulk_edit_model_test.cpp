// The bulk editor's rules without widgets: what typing records or marks, the actions on
// ticked products (hidden ones too), the column filters over pending values, the search,
// ticking all shown rows, counting in two units and the save plan.
#include "features/items/bulk_edit_model.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

using Value = BulkEditorModel::Value;

// A product with the least a test needs. Prices are in paise, so 12000 reads as 120.00 in a box,
// and tax rate, stock and barcode are left for the tests to set.
ItemStock product(const std::string& id, const std::string& name, std::int64_t pricePaise) {
  ItemStock p;
  p.item.id = id;
  p.item.name = name;
  p.item.kind = "product";
  p.item.salePricePaise = pricePaise;
  p.item.priceIncludesTax = true;
  return p;
}

// Looks through all three views, so a test need not know where a column lives. A column that
// depends on a setting is found only once that setting is on, such as mrp_paise after mrpOn.
BulkColumn column(BulkEditorModel& m, const std::string& key) {
  for (const auto view : {BulkView::prices, BulkView::stock, BulkView::details}) {
    for (const auto& c : m.columnsOf(view)) {
      if (c.key == key) return c;
    }
  }
  // Reports the missing key but does not stop the test, which goes on with an empty column.
  ADD_FAILURE() << key;
  return {};
}

// Gives the shown rows in their order, after the search and the column filters, which makes it the
// usual way to check both.
std::vector<std::string> names(const BulkEditorModel& m) {
  std::vector<std::string> out;
  for (const auto* p : m.rows()) out.push_back(p->item.name);
  return out;
}

TEST(BulkEditorTyping, TheSavedValueTypedBackDropsTheEdit) {
  BulkEditorModel m;
  m.setProducts({product("a", "Tea", 12000), product("b", "Salt", 2000)});
  const auto& tea = m.products()[0];
  const auto price = column(m, "sale_price_paise");
  m.typed(tea, price, "125");
  m.typed(m.products()[1], price, "25.5");
  EXPECT_EQ(m.pending(), 2u);
  EXPECT_TRUE(m.changed("a", "sale_price_paise"));
  EXPECT_EQ(m.current(m.products()[1], "sale_price_paise"), Value(2550));
  // The comparison is by value, not text: 120.00 becomes 12000 paise, equal to the saved price, so
  // no edit is left for Tea.
  m.typed(tea, price, "120.00");
  EXPECT_FALSE(m.changed("a", "sale_price_paise"));
  EXPECT_EQ(m.pending(), 1u);
}

TEST(BulkEditorTyping, BadTextsAreMarkedAndKeepTheLastValidValue) {
  BulkEditorModel m;
  auto tea = product("a", "Tea", 12000);
  m.setProducts({tea});
  const auto& p = m.products()[0];
  const auto price = column(m, "sale_price_paise");
  m.typed(p, price, "130");
  // The bad text sets the mark but does not replace the 13000 from the text before it.
  m.typed(p, price, "130a");
  EXPECT_TRUE(m.isBad("a|sale_price_paise"));
  EXPECT_EQ(m.current(p, "sale_price_paise"), Value(13000));
  // One marked cell holds back the whole plan, even though a valid price is pending.
  EXPECT_FALSE(m.savePlan());
  // An empty selling price is bad too, unlike most other cells, which may be cleared.
  m.typed(p, price, "");
  EXPECT_TRUE(m.isBad("a|sale_price_paise"));

  struct Case {
    const char* key;
    const char* text;
    bool bad;
  };
  // Each text gets a fresh model, so a mark from one case cannot pass for the result of the next.
  // The last case shows that a comma between thousands is accepted.
  for (const Case& c :
       {Case{"hsn_sac", "12a4", true}, Case{"hsn_sac", "123", true}, Case{"hsn_sac", "1234", false},
        Case{"barcode", "A B", true}, Case{"barcode", "AB-1.2", false}, Case{"name", " ", true},
        Case{"low_stock_milli", "-1", true}, Case{"low_stock_milli", "2.5", false},
        Case{"mrp_paise", "1,250.50", false}}) {
    BulkEditorModel fresh;
    fresh.setProducts({tea});
    fresh.mrpOn = true;
    fresh.typed(fresh.products()[0], column(fresh, c.key), c.text);
    EXPECT_EQ(fresh.isBad(std::string("a|") + c.key), c.bad) << c.key << " " << c.text;
  }
}

TEST(BulkEditorTyping, BlankCellsButTheNameAndSellingPriceSaveAsNone) {
  BulkEditorModel m;
  m.mrpOn = true;
  auto tea = product("a", "Tea", 12000);
  // Each of these cells needs a saved value first: clearing one that is already empty would be no
  // change and would leave it out of the plan.
  tea.item.purchasePricePaise = 9000;
  tea.item.mrpPaise = 15000;
  tea.item.hsnSac = "0902";
  tea.item.category = "Drinks";
  tea.item.brand = "Leaf";
  tea.item.barcode = "TEA1";
  tea.item.location = "Rack 2";
  tea.item.lowStockMilli = 5000;
  m.setProducts({tea});
  const char* keys[] = {
      "purchase_price_paise", "mrp_paise", "hsn_sac", "category", "brand", "barcode", "location",
      "low_stock_milli"};
  for (const char* key : keys) m.typed(m.products()[0], column(m, key), "  ");
  EXPECT_FALSE(m.hasBad());
  const auto plan = m.savePlan();
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->changes.size(), 1u);
  const auto& fields = plan->changes[0].second;
  for (const char* key : keys) {
    // The key must be there with a null in it. A missing key would mean that the saved value
    // stays.
    ASSERT_TRUE(fields.contains(key)) << key;
    EXPECT_TRUE(fields[key].is_null()) << key;
  }
}

// Soap and Salt are ticked and Sugar is not, so Sugar shows whether an action reaches beyond the
// ticks. Soap alone has a saved tax rate.
class BulkEditorActions : public ::testing::Test {
 protected:
  BulkEditorModel m;
  void SetUp() override {
    auto soap = product("s", "Soap", 1000);
    soap.item.taxRateId = "r18";
    soap.item.lowStockMilli = 4000;
    auto salt = product("t", "Salt", 2000);
    salt.item.lowStockMilli = 3000;
    m.setProducts({soap, salt, product("u", "Sugar", 5000)});
    m.ticked = {"s", "t"};
  }
};

TEST_F(BulkEditorActions, APercentCompoundsOnThePendingPriceAndAFallOfAllIsIgnored) {
  ASSERT_TRUE(m.changeByPercent("10"));
  EXPECT_EQ(m.current(m.products()[0], "sale_price_paise"), Value(1100));
  // The second rise starts from the pending price: 1000 becomes 1100 and then 1210, not 1200. The
  // sign, the space and the percent sign are all accepted.
  ASSERT_TRUE(m.changeByPercent("+10 %"));
  EXPECT_EQ(m.current(m.products()[0], "sale_price_paise"), Value(1210));
  EXPECT_EQ(m.current(m.products()[1], "sale_price_paise"), Value(2420));
  // Clears the rises above, so the zero pending edits checked for every answer can only mean that
  // it was ignored.
  m.undoAll();
  for (const char* answer : {"-100", "-150%", "ten", ""}) {
    EXPECT_FALSE(m.changeByPercent(answer)) << answer;
    EXPECT_EQ(m.pending(), 0u) << answer;
  }
  EXPECT_FALSE(m.changed("u", "sale_price_paise"));
}

TEST_F(BulkEditorActions, ATickedProductHiddenByTheSearchChangesToo) {
  m.search = "soap";
  ASSERT_EQ(names(m), std::vector<std::string>{"Soap"});
  // The search hides Salt but leaves it ticked, so it takes the category as well. The spaces
  // around the text are dropped.
  m.setText("category", " Kitchen ");
  EXPECT_EQ(m.current(m.products()[1], "category"), Value("Kitchen"));
  EXPECT_EQ(m.current(m.products()[0], "category"), Value("Kitchen"));
  EXPECT_FALSE(m.changed("u", "category"));
}

TEST_F(BulkEditorActions, ARateEqualToTheSavedOneDropsThePendingRate) {
  const auto rate = column(m, "tax_rate_id");
  m.choose(m.products()[0], rate.key, Value("r5"));
  ASSERT_TRUE(m.changed("s", "tax_rate_id"));
  // Soap goes back to its saved r18, so its pending r5 is dropped and nothing is left to save.
  // Salt has no saved rate, so for it the same answer is a change.
  m.setRate("r18");
  EXPECT_FALSE(m.changed("s", "tax_rate_id"));
  EXPECT_TRUE(m.changed("t", "tax_rate_id"));
}

TEST_F(BulkEditorActions, ALowAnswerThatIsNoQuantityChangesNothingAndAnEmptyOneClears) {
  EXPECT_FALSE(m.setLow("abc"));
  EXPECT_EQ(m.pending(), 0u);
  // An empty answer counts as valid and clears the limit, while abc is refused and leaves
  // everything as it was.
  EXPECT_TRUE(m.setLow(""));
  EXPECT_TRUE(m.current(m.products()[0], "low_stock_milli").is_null());
  EXPECT_TRUE(m.current(m.products()[1], "low_stock_milli").is_null());
  EXPECT_TRUE(m.setLow("2.5"));
  EXPECT_EQ(m.current(m.products()[1], "low_stock_milli"), Value(2500));
}

TEST_F(BulkEditorActions, AnActionRewritesAnOpenBoxAndClearsItsMark) {
  const auto price = column(m, "sale_price_paise");
  // Opens the box first, so there is a text on show that the action has to replace.
  m.box(m.products()[0], price);
  m.typed(m.products()[0], price, "12x");
  ASSERT_TRUE(m.isBad("s|sale_price_paise"));
  m.changeByPercent("50");
  EXPECT_FALSE(m.hasBad());
  // The percent works on 1000, since 12x never became a value: half more is 1500 paise, shown as
  // 15.
  EXPECT_EQ(m.box(m.products()[0], price), "15");
}

TEST(BulkEditorTicks, TickAllWorksOnTheShownRows) {
  BulkEditorModel m;
  m.setProducts({product("a", "Tea", 1), product("b", "Salt", 1), product("c", "Soap", 1)});
  // Shows Salt and Soap but not Tea, so Tea can later stand for a ticked product out of sight.
  m.search = "s";
  m.tick("b", true);
  EXPECT_EQ(m.tickAll(), TickState::some);
  // With some of the shown rows ticked, a press ticks the rest of them.
  m.pressTickAll();
  EXPECT_EQ(m.ticked, (std::set<std::string>{"b", "c"}));
  EXPECT_EQ(m.tickAll(), TickState::all);
  m.tick("a", true);
  // With all shown rows ticked, a press unticks just those. Tea is hidden and keeps its tick, and
  // the state is none because it looks at shown rows alone.
  m.pressTickAll();
  EXPECT_EQ(m.ticked, (std::set<std::string>{"a"}));
  EXPECT_EQ(m.tickAll(), TickState::none);
}

TEST(BulkEditorFilters, FiltersSeePendingValuesAndRestOutsideTheirView) {
  BulkEditorModel m;
  auto cheap = product("a", "Tea", 1200);
  cheap.item.barcode = "ABC1";
  auto b = product("b", "Salt", 12000);
  b.item.taxRateId = "r5";
  auto c = product("c", "Soap", 120000);
  c.item.taxRateId = "r5";
  m.setProducts({cheap, b, c, product("d", "Sugar", 1250), product("e", "Rice", 1500)});
  // Two pending edits that the filters must see: Tea no longer includes tax, and Sugar has a rate
  // although none is saved.
  m.choose(m.products()[0], "price_includes_tax", Value(false));
  m.choose(m.products()[3], "tax_rate_id", Value("r18"));

  // Matches the price as it reads in rupees: 12, 120, 1200 and 12.5 all fit, while Rice at 15 does
  // not.
  m.setFilter("sale_price_paise", "12");
  EXPECT_EQ(names(m), (std::vector<std::string>{"Tea", "Salt", "Soap", "Sugar"}));
  m.setFilter("sale_price_paise", std::nullopt);

  m.setFilter("price_includes_tax", "true");
  EXPECT_EQ(names(m), (std::vector<std::string>{"Salt", "Soap", "Sugar", "Rice"}));
  m.setFilter("price_includes_tax", std::nullopt);

  // Finds products without a rate. Sugar is absent because its pending r18 counts, not its empty
  // saved rate.
  m.setFilter("tax_rate_id", BulkEditorModel::kNoGst);
  EXPECT_EQ(names(m), (std::vector<std::string>{"Tea", "Rice"}));
  m.setFilter("tax_rate_id", std::nullopt);

  // Brand is a column of the details view, so in the prices view this filter hides nothing. After
  // the switch it applies, and no product has such a brand.
  m.setFilter("brand", "zzz");
  EXPECT_EQ(names(m).size(), 5u);
  m.view = BulkView::details;
  EXPECT_TRUE(names(m).empty());
  m.setFilter("brand", "");
  m.view = BulkView::prices;

  // A barcode is found without regard to case but only as a whole, so abc does not find ABC1.
  m.search = "abc1";
  EXPECT_EQ(names(m), std::vector<std::string>{"Tea"});
  m.search = "abc";
  EXPECT_TRUE(names(m).empty());
}

TEST(BulkEditorCount, TwoBoxesOfTwelveAndThreePiecesCountTwentySeven) {
  BulkEditorModel m;
  auto soap = product("s", "Soap", 1000);
  soap.item.trackStock = true;
  soap.item.unit = "pcs";
  soap.item.baseUnit = "box";
  // One box holds 12000 thousandths, that is 12 pieces. The second unit is what makes the stock
  // cell a count of two numbers and not a plain box.
  soap.item.baseSizeMilli = 12000;
  soap.stockMilli = 5000;
  m.setProducts({soap});
  const auto& p = m.products()[0];
  const auto stock = column(m, "stock");
  ASSERT_EQ(m.cellOf(p, stock), BulkCell::count);
  // 2 boxes of 12 and 3 pieces make 27, kept in thousandths as 27000.
  EXPECT_TRUE(m.applyCount(p, {"2", "3"}));
  EXPECT_EQ(m.current(p, "stock"), Value(27000));
  // A count that cannot be read is refused and leaves the 27000 in place, whereas two empty boxes
  // are a valid count of zero.
  EXPECT_FALSE(m.applyCount(p, {"x", "3"}));
  EXPECT_EQ(m.countShown(p), 27000);
  EXPECT_TRUE(m.applyCount(p, {"", ""}));
  EXPECT_EQ(m.current(p, "stock"), Value(0));
}

TEST(BulkEditorCells, StockCellsByHowTheProductKeepsStock) {
  BulkEditorModel m;
  auto untracked = product("a", "Service", 1);
  auto batches = product("b", "Medicine", 1);
  batches.item.trackStock = true;
  // Stock is tracked here too, so it is the batches that make the cell fixed. For Shirt below it
  // is the option that does so.
  batches.item.trackBatches = true;
  auto parent = product("c", "Shirt", 1);
  parent.item.trackStock = true;
  parent.item.option1 = "Size";
  auto single = product("d", "Rice", 1);
  single.item.trackStock = true;
  m.setProducts({untracked, batches, parent, single});
  const auto stock = column(m, "stock");
  EXPECT_EQ(m.cellOf(m.products()[0], stock), BulkCell::dash);
  EXPECT_EQ(m.cellOf(m.products()[1], stock), BulkCell::fixedStock);
  EXPECT_EQ(m.cellOf(m.products()[2], stock), BulkCell::fixedStock);
  EXPECT_EQ(m.cellOf(m.products()[3], stock), BulkCell::box);
}

TEST(BulkEditorSave, ThePlanBatchesFieldsAndTakesCountsApart) {
  BulkEditorModel m;
  auto soap = product("s", "Soap", 1000);
  // Gives Soap a saved discount, so the plan can show that a new selling price clears it in the
  // same change.
  soap.item.saleMrpDiscountBp = 500;
  soap.item.trackStock = true;
  soap.stockMilli = 4000;
  auto rice = product("r", "Rice", 1000);
  rice.item.trackStock = true;
  rice.stockMilli = 7000;
  m.setProducts({soap, rice});
  const auto stock = column(m, "stock");
  m.typed(m.products()[1], stock, "");
  m.typed(m.products()[0], column(m, "sale_price_paise"), "11");
  m.typed(m.products()[0], stock, "6");
  const auto plan = m.savePlan();
  ASSERT_TRUE(plan);
  // Soap has both a new price and a count but is one product, so with Rice the total is two.
  EXPECT_EQ(plan->products, 2u);
  ASSERT_EQ(plan->changes.size(), 1u);
  // Comparing the dumped text checks the order of the fields too. The counted stock is not among
  // them, as it goes into counts.
  EXPECT_EQ(plan->changes[0].second.dump(),
            R"({"sale_price_paise":1100,"sale_mrp_discount_bp":null})");
  ASSERT_EQ(plan->counts.size(), 2u);
  // A blank stock cell stays in the plan as a count with no number, which is different from not
  // being counted.
  EXPECT_EQ(plan->counts[0], (std::pair<std::string, std::optional<std::int64_t>>{"r", {}}));
  EXPECT_EQ(plan->counts[1].second, 6000);
  // A count with no number takes the stock down to zero, so 7000 gives -7000. A count equal to the
  // stock needs no adjustment at all.
  EXPECT_EQ(BulkEditorModel::adjustment(std::nullopt, 7000), -7000);
  EXPECT_EQ(BulkEditorModel::adjustment(6000, 6000), std::nullopt);
}

TEST(BulkEditorColumns, HiddenPricesAndTheMrpFollowRightsAndSettings) {
  BulkEditorModel m;
  // Asks the model anew on each call, so the second check sees the settings changed in between.
  auto keys = [&] {
    std::vector<std::string> out;
    for (const auto& c : m.columnsOf(BulkView::prices)) out.push_back(c.key);
    return out;
  };
  EXPECT_EQ(keys(), (std::vector<std::string>{"sale_price_paise", "price_includes_tax",
                                              "purchase_price_paise", "tax_rate_id", "hsn_sac"}));
  // Each switch affects its own column: both price columns go, the MRP column comes in, and the
  // others keep their order.
  m.showsSalePrice = false;
  m.showsPurchasePrice = false;
  m.mrpOn = true;
  EXPECT_EQ(keys(), (std::vector<std::string>{"price_includes_tax", "mrp_paise", "tax_rate_id",
                                              "hsn_sac"}));
}

}  // namespace
}  // namespace morvane
