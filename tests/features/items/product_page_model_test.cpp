// The product page's rules without widgets: the facts and their conditions, reserved and
// free stock, the stock value and its fallback, who sees the cost, the unit levels, the
// firm chips with the first firm's loose stock, and the lots' per-unit cost.
#include "features/items/product_page_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/business/firm_providers.h"
#include "l10n/app_localizations.h"

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");
constexpr const char* kBusiness = "biz-1";

// The grid works as an allow-list: the named row gets no entry at all, not an entry with fewer
// rights, so a row that is absent has to read as hidden. A name that is not among the four in the
// loop removes nothing.
UserGrid gridWithout(const std::string& row) {
  // Every row the page reads allows "view" except the one named.
  GridPermissions permissions;
  for (const char* r : {"item_sale_price", "item_purchase_price", "items", "stock"}) {
    if (r != row) permissions.push_back({r, {"view"}});
  }
  return UserGrid(permissions, "all", std::nullopt, {});
}

// cost is what the whole lot cost in paise, not a rate: lot(2000, 9000) stands for 2 pcs that cost
// ₹90.00 together. An empty cost means it is not known, which is different from a lot that cost 0.
LotRow lot(std::int64_t qty, std::optional<std::int64_t> cost, std::string kind = "purchase") {
  LotRow l;
  l.kind = std::move(kind);
  l.date = "2026-04-02";
  l.qtyMilli = qty;
  l.costPaise = cost;
  return l;
}

// Two calls give the same document id and number, so a test that needs two reservations gets two
// lines of one order. Their quantities are still added up.
Reservation reservation(std::int64_t qty) {
  Reservation r;
  r.documentId = "so-1";
  r.type = "sale_order";
  r.number = "SO-0001";
  r.qtyMilli = qty;
  return r;
}

class ProductPage : public ::testing::Test {
 protected:
  ProductPageModel model;
  // The unit cost (4200) and the purchase price (4000) differ, so a figure tells which of them it
  // came from: with the stock of 3 pcs the value is ₹126.00 from the one and ₹120.00 from the
  // other. Firms, godowns, lots and reservations are left for the tests to fill.
  void SetUp() override {
    auto& in = model.inputs;
    in.product.item.id = "rice";
    in.product.item.name = "Rice";
    in.product.item.unit = "pcs";
    in.product.item.kind = "product";
    in.product.item.trackStock = true;
    in.product.item.salePricePaise = 5000;
    in.product.item.purchasePricePaise = 4000;
    in.product.stockMilli = 3000;
    in.rights = {"items", "stock", "purchases", "reports"};
    // This is a copy taken now, so a test that narrows rights later leaves editRights as wide as
    // before.
    in.editRights = in.rights;
    in.canWrite = true;
    in.unitCosts = {{"rice", 4200}};
    in.businessId = kBusiness;
  }
  // The model is asked again on each call, so a test can change the inputs and compare at once,
  // with no refresh in between.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const auto& f : model.facts(en)) out.push_back(f.key);
    return out;
  }
  // An empty result means that the page does not show the fact, which is what the tests of hidden
  // facts check. The fact is copied out, so it outlives the list it was found in.
  std::optional<ProductPageModel::Fact> fact(const std::string& key) const {
    for (const auto& f : model.facts(en)) {
      if (f.key == key) return f;
    }
    return std::nullopt;
  }
};

using Keys = std::vector<std::string>;

TEST_F(ProductPage, FactsComeInOrderUnderTheirConditions) {
  model.inputs.product.item.mrpPaise = 6000;
  model.inputs.product.item.barcode = "890123";
  model.inputs.product.item.modelNo = "X1";
  model.inputs.reservations = {reservation(1000)};
  // Comparing whole vectors checks the order and also that nothing else is shown. The MRP,
  // barcode, model and the reserved and free facts are here only because the lines above fill them
  // in.
  EXPECT_EQ(keys(), (Keys{"product-sale-price", "product-mrp", "product-cost", "product-stock",
                          "product-reserved", "product-free", "product-stock-value",
                          "product-barcode", "product-model"}));
  EXPECT_EQ(fact("product-cost")->label, "Cost of next sold / pcs");
  EXPECT_EQ(fact("product-cost")->value, "₹42.00");
  EXPECT_EQ(fact("product-stock-value")->value, "₹126.00");  // 3 x 42
}

TEST_F(ProductPage, NegativeStockIsRedAndHasNoValue) {
  model.inputs.product.stockMilli = -2000;
  EXPECT_EQ(fact("product-stock")->value, "-2 pcs");
  EXPECT_EQ(fact("product-stock")->tone, ProductPageModel::Tone::error);
  EXPECT_FALSE(fact("product-stock-value"));
}

TEST_F(ProductPage, ReservedMoreThanStockLeavesNegativeFreeStock) {
  model.inputs.reservations = {reservation(2000), reservation(3000)};
  // 2 + 3 = 5 pcs are reserved, and 3 in stock less 5 leaves -2 free. Only the free figure turns
  // red, because the stock itself is still 3.
  EXPECT_EQ(fact("product-reserved")->value, "5 pcs");
  EXPECT_EQ(fact("product-reserved")->tone, ProductPageModel::Tone::primary);
  EXPECT_EQ(fact("product-free")->value, "-2 pcs");
  EXPECT_EQ(fact("product-free")->tone, ProductPageModel::Tone::error);
  EXPECT_EQ(fact("product-stock")->tone, ProductPageModel::Tone::normal);
}

TEST_F(ProductPage, StockValueTakesTheLotsUnlessOneLotHasNoCost) {
  // The lots are summed as they are, 4000 + 9000 = 13000 paise. Stock times unit cost would give
  // 12600, so the two ways cannot be confused.
  model.inputs.lots = std::vector<LotRow>{lot(1000, 4000), lot(2000, 9000)};
  EXPECT_EQ(fact("product-stock-value")->value, "₹130.00");

  // One unknown cost sets aside all the lots, the known 4000 included, since a partial sum would
  // understate the value. The lot lines below still list both.
  model.inputs.lots = std::vector<LotRow>{lot(1000, 4000), lot(2000, std::nullopt)};
  EXPECT_EQ(fact("product-stock-value")->value, "₹126.00") << "falls back to stock x unit cost";
  const auto lines = model.lotLines(en);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].title, "2 pcs  Cost not known");
  EXPECT_EQ(lines[0].title, "1 pcs  @ ₹40.00 / pcs");
  EXPECT_TRUE(lines[0].first);
  EXPECT_EQ(lines[0].subtitle, "Supplier bill · 02/04/2026");
  EXPECT_EQ(lines[0].trailing, "₹40.00");

  // With neither a unit cost nor lots, the purchase price is the last source, 3 x 4000 = 12000
  // paise, and the label changes with it.
  model.inputs.unitCosts.clear();
  model.inputs.lots.reset();
  EXPECT_EQ(fact("product-cost")->label, "Purchase price / pcs");
  EXPECT_EQ(fact("product-stock-value")->value, "₹120.00") << "3 x the purchase price";
}

TEST_F(ProductPage, WhatTheGridAndRightsHide) {
  model.inputs.lots = std::vector<LotRow>{lot(3000, 12000)};
  model.inputs.grid = gridWithout("item_purchase_price");
  EXPECT_FALSE(model.costVisible());
  // The stock value goes together with the cost, because dividing it by the stock of 3 would give
  // the cost away. The lot lines carry costs too and are left out below.
  EXPECT_EQ(keys(), (Keys{"product-sale-price", "product-stock"}));
  EXPECT_TRUE(model.lotLines(en).empty());

  model.inputs.grid = gridWithout("item_sale_price");
  EXPECT_EQ(keys(), (Keys{"product-cost", "product-stock", "product-stock-value"}));

  // A default grid hides neither price, so what is missing from the next list is due to the rights
  // alone.
  model.inputs.grid = UserGrid();
  model.inputs.rights = {"items", "stock"};  // neither purchases nor reports
  EXPECT_EQ(keys(), (Keys{"product-sale-price", "product-stock"}));
}

TEST_F(ProductPage, AServiceWithoutStockShowsNoStockParts) {
  // This is a reference into the model, so the change of kind further down reaches it without
  // being assigned again.
  auto& item = model.inputs.product.item;
  item.kind = "service";
  item.trackStock = false;
  // A second unit level, two firms, a godown, stock and a lot are all supplied, so the empty lists
  // below come from trackStock being off and not from missing data.
  item.baseUnit = "box";
  item.baseSizeMilli = 12000;
  model.inputs.firms = {Firm{}, Firm{}};
  model.inputs.godowns = {Godown{}};
  model.inputs.stockByGodown = {{std::nullopt, 3000}};
  model.inputs.lots = std::vector<LotRow>{lot(3000, 12000)};
  for (const auto& key : keys()) EXPECT_EQ(key.find("stock"), std::string::npos) << key;
  EXPECT_FALSE(model.showsNotCounted());
  EXPECT_FALSE(model.showsAdjust());
  EXPECT_TRUE(model.levelChips(en).empty());
  EXPECT_TRUE(model.firmChips().empty());
  EXPECT_TRUE(model.placeChips(en).empty());
  EXPECT_TRUE(model.lotLines(en).empty());

  // The same uncounted item as a product does get the notice and the offer to count its stock. The
  // offer also needs write permission.
  item.kind = "product";
  EXPECT_TRUE(model.showsNotCounted());
  EXPECT_TRUE(model.showsCountStock());
  model.inputs.canWrite = false;
  EXPECT_FALSE(model.showsCountStock());
}

TEST_F(ProductPage, UnitLevelChangesOnlyTheStockFact) {
  auto& item = model.inputs.product.item;
  item.baseUnit = "box";
  item.baseSizeMilli = 12000;
  model.inputs.product.stockMilli = 27000;
  const auto chips = model.levelChips(en);
  // Two units make three chips: the mixed one first, then one per unit. 27000 is 2 x 12000 + 3000,
  // hence 2 box + 3 pcs.
  ASSERT_EQ(chips.size(), 3u);
  EXPECT_EQ(chips[0].key, "stock-level-mixed");
  EXPECT_TRUE(chips[0].selected);
  EXPECT_EQ(chips[1].key, "stock-level-box");
  EXPECT_EQ(chips[1].text, "In box");
  EXPECT_EQ(fact("product-stock")->value, "2 box + 3 pcs");
  EXPECT_EQ(fact("product-cost")->value, "₹504.00") << "a box of 12 at 42";
  EXPECT_EQ(fact("product-cost")->label, "Cost of next sold / box");

  // A level is chosen by its size in thousandths of the stock unit, so 12000 is the box and 1000
  // the piece. 27 / 12 gives 2.25 box.
  model.choose(12000);
  EXPECT_EQ(fact("product-stock")->value, "2.25 box");
  EXPECT_TRUE(model.levelChips(en)[1].selected);
  model.choose(1000);
  EXPECT_EQ(fact("product-stock")->value, "27 pcs");
  model.choose(5000);  // no such level
  EXPECT_EQ(fact("product-stock")->value, "2 box + 3 pcs");
  EXPECT_TRUE(model.levelChips(en)[0].selected);

  // The lot is priced per box here: 24000 / 12000 = 2 boxes, and 96000 / 2 = 48000 paise for each.
  model.inputs.lots = std::vector<LotRow>{lot(24000, 96000)};
  EXPECT_EQ(model.lotLines(en)[0].title, "2 box  @ ₹480.00 / box");
}

TEST_F(ProductPage, FirmChipsNeedTwoFirmsAndTheFirstFirmHoldsLooseStock) {
  Firm first;
  // The id is derived from the business id that SetUp puts in the inputs. With another id this
  // firm would not be taken for the first one, and the loose stock would not land on it.
  first.id = firstFirmId(kBusiness);
  first.name = "Main";
  Firm other;
  other.id = "f2";
  other.name = "Second";
  // The entry without a firm is loose stock. It is added to the first firm, 2000 + 1000 = 3000,
  // and gets no chip of its own.
  model.inputs.stockByFirm = {{std::nullopt, 2000}, {first.id, 1000}, {"f2", 4000}};
  model.inputs.firms = {first};
  EXPECT_TRUE(model.firmChips().empty());

  model.inputs.firms = {first, other};
  const auto chips = model.firmChips();
  ASSERT_EQ(chips.size(), 2u);
  EXPECT_EQ(chips[0].key, "stock-firm-" + first.id);
  EXPECT_EQ(chips[0].text, "Main: 3 pcs");
  EXPECT_EQ(chips[1].text, "Second: 4 pcs");
}

}  // namespace
}  // namespace morvane
