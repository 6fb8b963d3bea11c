// The product form's model: a stored row shown at the chosen price levels, the new
// product handed to addItem, an edit's change map and the conversions remembered, over a
// fake store.
#include "features/items/item_form_model.h"

#include <gtest/gtest.h>

#include <functional>

#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

// Writes are recorded in the order they arrive so that the tests can compare them; the reads give
// fixed answers. Since item() finds nothing, stored rows reach a model through fill and not
// through the store.
class FakeStore : public ItemFormStore {
 public:
  std::vector<ItemInput> added;
  std::vector<std::pair<std::string, Json>> updated;
  std::vector<ProductSettingsChange> settings;
  bool settingsFail = false;

  std::optional<Item> item(const std::string&) override { return std::nullopt; }
  bool hasStockMovements(const std::string&) override { return false; }
  std::string addItem(const ItemInput& input) override {
    added.push_back(input);
    return "new-id";
  }
  void updateItem(const std::string& id, const Json& changes) override {
    updated.emplace_back(id, changes);
  }
  void saveProductSettings(const ProductSettingsChange& change) override {
    // The throw comes before the change is recorded, so a refused save leaves settings empty.
    if (settingsFail) throw MorvaneError("not_allowed", "refused");
    settings.push_back(change);
  }
  std::string nextInStoreBarcode() override { return "2000000000015"; }
};

// Only the keys named are switched on. The rest are absent, which the form treats as off: a
// purchase price typed without its switch is not sent.
ProductSettings switchesOn(std::vector<std::string> keys,
                           std::vector<UnitConversionRule> conversions = {}) {
  ProductSwitches switches;
  for (auto& key : keys) switches.emplace_back(std::move(key), true);
  return ProductSettings(std::move(switches), {}, {}, std::move(conversions), 30);
}

// Stock is kept in pcs while the prices are stored per box of 12: 120000 paise a box is ₹1200, or
// ₹100 a piece. The low stock of 24000 is 24 pcs, which the form shows as 2 boxes.
Item storedSoap() {
  Item row;
  row.id = "i1";
  row.name = "Soap";
  row.kind = "product";
  row.unit = "pcs";
  row.baseUnit = "box";
  row.baseSizeMilli = 12000;
  row.salePricePaise = 120000;
  row.priceIncludesTax = true;
  row.trackStock = true;
  row.mrpPaise = 150000;
  row.lowStockMilli = 24000;
  row.modelNo = "M-1";
  row.brand = "Lather";
  return row;
}

class ItemForm : public ::testing::Test {
 protected:
  std::shared_ptr<InMemoryPreferencesStore> preferences =
      std::make_shared<InMemoryPreferencesStore>();
  FakeStore store;
  ItemFormContext context{switchesOn({"mrp"}), {"items", "purchases"}, {"items", "settings"}};

  // The row is filled in before the answer about stock movements is given. That answer decides
  // whether changed units may be sent, and by default it is "none", which allows them.
  ItemFormModel edit(const Item& row, bool movements = false) {
    ItemFormModel model(row.id, preferences);
    model.fill(row);
    model.setHasStockMovements(movements);
    return model;
  }
};

TEST_F(ItemForm, AStoredRowShowsEachPriceAtItsLevelAndQuantitiesPerBaseUnit) {
  // The level is remembered per price kind, so 1 moves the sale price to the second unit, pcs,
  // while the MRP stays on the box. It is set before the model is built, which reads the row at
  // that level.
  preferences->setInt("price_level.sale", 1);
  const auto model = edit(storedSoap());
  EXPECT_EQ(model.prices.text(PriceKind::sale), "100.00");  // per pcs
  EXPECT_EQ(model.prices.text(PriceKind::mrp), "1500.00");  // per box
  EXPECT_EQ(model.lowStockText, "2");
  EXPECT_TRUE(model.more);
  EXPECT_EQ(model.modelNo, "M-1");
}

TEST_F(ItemForm, ANewProductGoesToAddItemWithItsOpeningStock) {
  ItemFormModel model(std::nullopt, preferences, std::string("8901234567890"),
                      std::string(" Soap "), false);
  EXPECT_TRUE(model.more);
  EXPECT_FALSE(model.priceIncludesTax) << "not a regular GST business";
  // From here on the amounts typed are per box: a low stock of 1.5 becomes 1.5 × 12000 = 18000,
  // and the sale price of 120 is sent as 12000 paise without being divided by 12.
  model.changeUnits({"box", "pcs", 12000});
  model.prices.setText(PriceKind::sale, "120");
  model.prices.setText(PriceKind::mrp, "150");
  model.prices.setText(PriceKind::purchase, "90");  // the switch is off: not sent
  model.taxRateId = "gst18";
  model.hsnSac = " 3401 ";
  model.lowStockText = "1.5";
  // mixedFor comes first because it sets up the fields for the current units, box at 0 and pcs at
  // 1; mixed() then gives the same quantity back. 2 boxes and 3 pcs make 2 × 12000 + 3 × 1000 =
  // 27000.
  model.opening.mixedFor(OpeningStock::countLevelsFor(model.units(), context.settings))
      ->setText(0, "2");
  model.opening.mixed()->setText(1, "3");
  model.opening.costText = "100";
  model.openingDate = "2026-12-01";

  const auto saved = model.save(store, context);
  EXPECT_EQ(saved.newId, std::optional<std::string>("new-id"));
  ASSERT_EQ(store.added.size(), 1u);
  ItemInput expected;
  expected.fields = Json::parse(R"({"mrp_paise":15000,"brand":null,"base_unit":"box",
      "base_size_milli":12000,"opening_unit_cost_paise":10000})");
  expected.fields.erase("brand");
  expected.name = "Soap";
  expected.salePricePaise = 12000;
  expected.taxRateId = "gst18";
  expected.trackStock = true;
  expected.unit = "pcs";
  expected.barcode = "8901234567890";
  expected.hsnSac = "3401";
  expected.lowStockMilli = 18000;
  expected.priceIncludesTax = false;
  expected.openingStockMilli = 27000;
  expected.openingDate = "2026-12-01";
  // The fields keep their insertion order, so comparing the dumped text also pins the order of the
  // keys, and a failure prints both texts.
  EXPECT_EQ(store.added[0].fields.dump(), expected.fields.dump());
  EXPECT_EQ(store.added[0], expected);
  // The new box of 12 becomes a conversion of the shop.
  ASSERT_EQ(store.settings.size(), 1u);
  EXPECT_EQ(*store.settings[0].conversions,
            (std::vector<UnitConversionRule>{{"box", "pcs", 12000}}));
}

// Both costs are typed and the purchase price switch is on, so the missing "purchases" right alone
// keeps them out. With a single unit the opening stock is read from qtyText, 4 giving 4000.
// Turning the same model into a service sends 0, although the 4 is still in the field.
TEST_F(ItemForm, WithoutPurchasesNoCostIsSentAndAServiceTracksNoStock) {
  context.rights = {"items"};
  context.settings = switchesOn({"services", "purchase_price"});
  ItemFormModel model(std::nullopt, preferences);
  model.prices.setText(PriceKind::sale, "500");
  model.prices.setText(PriceKind::purchase, "300");
  model.opening.costText = "100";
  model.opening.qtyText = "4";
  const auto goods = model.newItem(context);
  EXPECT_FALSE(goods.fields.contains("opening_unit_cost_paise"));
  EXPECT_FALSE(goods.fields.contains("purchase_price_paise"));
  EXPECT_EQ(goods.openingStockMilli, 4000);

  model.kind = "service";
  const auto service = model.newItem(context);
  EXPECT_FALSE(service.trackStock);
  EXPECT_EQ(service.fields["kind"], "service");
  EXPECT_EQ(service.openingStockMilli, 0);
}

// The store is still called once, with an empty object and not null. The shop already knows a box
// of 12 pcs, so no settings are written either.
TEST_F(ItemForm, AnUnchangedEditSendsAnEmptyMap) {
  context.settings = switchesOn({"mrp", "serials"}, {{"box", "pcs", 12000}});
  auto model = edit(storedSoap());
  model.save(store, context);
  ASSERT_EQ(store.updated.size(), 1u);
  EXPECT_EQ(store.updated[0].first, "i1");
  EXPECT_EQ(store.updated[0].second, Json::object());
  EXPECT_TRUE(store.settings.empty()) << "the box of 12 is known";
}

// The discount is in hundredths of a percent: 1000 is 10%, so an MRP of 20000 paise gives 20000 −
// 2000 = 18000. The unchanged discount is sent along, keeping the three values consistent with
// each other.
TEST_F(ItemForm, AnMrpChangeOfAPriceFromTheMrpSendsAllThreeTogether) {
  Item row = storedSoap();
  row.mrpPaise = 10000;
  row.saleMrpDiscountBp = 1000;
  row.salePricePaise = 9000;
  row.baseUnit.reset();
  row.baseSizeMilli.reset();
  auto model = edit(row);
  EXPECT_TRUE(model.prices.saleFromMrp);
  EXPECT_EQ(model.prices.saleMrpOff, "10.00");
  model.prices.setText(PriceKind::mrp, "200");
  EXPECT_EQ(model.changes(context).dump(),
            R"({"sale_price_paise":18000,"mrp_paise":20000,"sale_mrp_discount_bp":1000})");
}

TEST_F(ItemForm, UnitsAreSentOnlyWithoutStockMovementsAndAClearedTextIsNull) {
  // The second value stands for an answer that has not come yet. It is treated like "has
  // movements", because changing the units of a product with stock on record would change what its
  // quantities mean.
  for (const std::optional<bool> movements : {std::optional<bool>(true), std::optional<bool>()}) {
    ItemFormModel model("i1", preferences);
    model.fill(storedSoap());
    if (movements) model.setHasStockMovements(*movements);
    model.changeUnits({"pcs"});
    model.modelNo = " ";
    const auto changes = model.changes(context);
    EXPECT_FALSE(changes.contains("unit")) << movements.has_value();
    EXPECT_FALSE(changes.contains("base_unit")) << movements.has_value();
    EXPECT_TRUE(changes.contains("model_no") && changes["model_no"].is_null());
  }
  auto model = edit(storedSoap(), false);
  model.changeUnits({"pcs"});
  const auto changes = model.changes(context);
  // Null removes the second unit from the stored product, whereas a key left out would leave it as
  // it was.
  EXPECT_EQ(changes["base_unit"], nullptr);
  EXPECT_EQ(changes["base_size_milli"], nullptr);
  EXPECT_FALSE(changes.contains("unit")) << "the stock unit stays pcs";
}

// The old box of 24 is replaced in its place in the list and the bag stays, since the whole list
// is handed over for saving. Without the settings right the result is no list at all, which is
// different from an empty one that would clear the shop's conversions.
TEST_F(ItemForm, ARememberedSecondUnitReplacesTheOldSizeOnlyWithTheSettingsRight) {
  context.settings = switchesOn({}, {{"bag", "kg", 25000}, {"box", "pcs", 24000}});
  ItemFormModel model(std::nullopt, preferences);
  model.changeUnits({"box", "pcs", 12000});
  EXPECT_EQ(model.conversionsToRemember(context),
            (std::vector<UnitConversionRule>{{"bag", "kg", 25000}, {"box", "pcs", 12000}}));
  context.editRights = {"items"};
  EXPECT_EQ(model.conversionsToRemember(context), std::nullopt);
}

// The product is already stored when the settings are refused, so the error comes back in
// laterFailure beside the new id and is not thrown. A caller that took it for a failed save and
// tried again would add the product twice.
TEST_F(ItemForm, AFailureRememberingConversionsAfterAddItemStillGivesTheNewId) {
  store.settingsFail = true;
  ItemFormModel model(std::nullopt, preferences);
  model.changeUnits({"box", "pcs", 12000});
  model.prices.setText(PriceKind::sale, "10");
  const auto saved = model.save(store, context);
  EXPECT_EQ(store.added.size(), 1u);
  EXPECT_EQ(saved.newId, std::optional<std::string>("new-id"));
  EXPECT_TRUE(saved.laterFailure);
}

// The discount has no MRP to be taken from, so there is no sale price to send. The save must stop
// before addItem, and the empty list of added products checks that order.
TEST_F(ItemForm, NoSalePriceFromAnEmptyMrpWritesNothing) {
  ItemFormModel model(std::nullopt, preferences);
  model.prices.saleFromMrp = true;
  model.prices.saleMrpOff = "10";
  try {
    model.save(store, context);
    FAIL() << "expected the save to stop";
  } catch (const MorvaneError& e) {
    EXPECT_EQ(e.code(), "item_form_incomplete");
  }
  EXPECT_TRUE(store.added.empty());
}

// Work is judged by comparing a snapshot with the current content, not by whether something was
// edited, so a name typed and cleared again does not count. Text that is no valid amount does
// count, as does "0". The snapshot must also succeed while no sale price can be worked out.
TEST_F(ItemForm, ANewFormHoldsWorkOnlyOnceSomethingIsTyped) {
  struct Case {
    const char* what;
    std::function<void(ItemFormModel&)> type;
    bool work;
  };
  const std::vector<Case> cases = {
      {"nothing typed, though no sale price can be worked out yet", [](ItemFormModel&) {}, false},
      {"a name typed and taken out again",
       [](ItemFormModel& m) {
         m.name = "Tea";
         m.name.clear();
       },
       false},
      {"a name", [](ItemFormModel& m) { m.name = "Tea"; }, true},
      {"a price that is no amount",
       [](ItemFormModel& m) { m.prices.setText(PriceKind::sale, "abc"); }, true},
      {"a price of nothing", [](ItemFormModel& m) { m.prices.setText(PriceKind::sale, "0"); },
       true},
      {"an MRP", [](ItemFormModel& m) { m.prices.setText(PriceKind::mrp, "50"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ItemFormModel model(std::nullopt, preferences);
    const auto start = model.snapshot(context);
    c.type(model);
    EXPECT_EQ(model.holdsWorkSince(start, context), c.work);
  }
  ItemFormModel edited = edit(storedSoap());
  const auto start = edited.snapshot(context);
  EXPECT_FALSE(edited.holdsWorkSince(start, context)) << "a stored product as it loaded";
  edited.prices.setText(PriceKind::sale, "");
  EXPECT_TRUE(edited.holdsWorkSince(start, context)) << "its price taken out";
}

}  // namespace
}  // namespace morvane
