// The product form's prices: per unit level, remembered levels, new units, prices worked
// out from the MRP, the above-MRP warning and the money fields' check.
#include "features/items/item_prices.h"

#include <gtest/gtest.h>

#include "support/in_memory_preferences_store.h"

namespace morvane {
namespace {

// Drives ItemPrices the way a form would: units are set, text is typed for a price kind, and the
// price is read back as text at the chosen level or as paise per base unit. The first unit named
// is the base, so with a box of 12 pcs level 0 is the box and level 1 the piece. Remembered levels
// sit in a preferences store shared by fixture and form, which lets a test seed it before building
// the form and inspect it afterwards.
const AppLocalizations en = lookupAppLocalizations("en");
// The size is in thousandths, so 12000 means 12 pcs to the box.
const ProductUnits kBoxOf12{"box", "pcs", 12000};

class ItemPricesTest : public ::testing::Test {
 protected:
  std::shared_ptr<InMemoryPreferencesStore> store = std::make_shared<InMemoryPreferencesStore>();
};

TEST_F(ItemPricesTest, APriceIsShownAndReadBackAtTheKindsLevel) {
  store->setInt("price_level.sale", 1);
  ItemPrices prices(store);
  prices.setUnits(kBoxOf12);
  EXPECT_EQ(prices.level(PriceKind::sale), 1);
  EXPECT_EQ(prices.level(PriceKind::mrp), 0);
  // 1200.00 a box divided by 12 is 100.00 a piece. Typing goes the other way: 12.50 a piece times
  // 12 is 15000 paise a box.
  EXPECT_EQ(prices.shown(PriceKind::sale, 120000), "100.00");
  prices.setText(PriceKind::sale, "12.5");
  EXPECT_EQ(prices.base(PriceKind::sale), 15000);
  // Blank and unreadable texts both read as no price, not as a price of zero.
  for (const char* none : {"", "  ", "12,5.0.1", "abc"}) {
    prices.setText(PriceKind::sale, none);
    EXPECT_EQ(prices.base(PriceKind::sale), std::nullopt) << none;
  }
  // Halves of a paisa round away from zero both ways: 1.00 per piece of a box of 7.
  prices.setUnits({"box", "pcs", 7000});
  EXPECT_EQ(prices.shown(PriceKind::sale, 100), "0.14");  // 14.28... paise
  prices.setText(PriceKind::sale, "0.05");
  EXPECT_EQ(prices.base(PriceKind::sale), 35);
}

TEST_F(ItemPricesTest, ChoosingALevelRewritesThePriceAndRemembersTheLevel) {
  ItemPrices prices(store);
  prices.setUnits(kBoxOf12);
  prices.setText(PriceKind::sale, "120.00");
  prices.setLevel(PriceKind::sale, 1);
  EXPECT_EQ(prices.text(PriceKind::sale), "10.00");
  EXPECT_EQ(store->getInt("price_level.sale"), 1);
  // The false keeps this level out of the store, so it holds for this form alone.
  prices.setLevel(PriceKind::mrp, 1, false);
  EXPECT_FALSE(store->contains("price_level.mrp"));

  store->failWrites(true);
  prices.setLevel(PriceKind::sale, 0);  // a store that fails changes nothing typed
  EXPECT_EQ(prices.text(PriceKind::sale), "120.00");
}

TEST_F(ItemPricesTest, NewUnitsKeepThePricePerBaseUnitAtTheRememberedLevel) {
  store->setInt("price_level.purchase", 2);  // beyond two levels: the last
  ItemPrices prices(store);
  prices.setText(PriceKind::sale, "10.00");  // per pcs, the only unit
  prices.setText(PriceKind::purchase, "8.00");
  // The amount per base unit is kept while the base turns from pcs into box, so 1000 paise now
  // buys a box. The remembered 2 is cut to level 1, where 800 / 12 = 66.67 paise is shown as 0.67.
  prices.changeUnits(kBoxOf12);
  EXPECT_EQ(prices.text(PriceKind::sale), "10.00") << "now per box";
  EXPECT_EQ(prices.base(PriceKind::sale), 1000);
  EXPECT_EQ(prices.level(PriceKind::purchase), 1);
  EXPECT_EQ(prices.text(PriceKind::purchase), "0.67") << "8.00 a box, shown per piece";
  EXPECT_EQ(prices.levels(), (std::vector<CountLevel>{{"box", 12000}, {"pcs", 1000}}));

  prices.setText(PriceKind::sale, "12.00");
  prices.setLevel(PriceKind::sale, 1);  // stored for later forms, not for this one
  EXPECT_EQ(prices.text(PriceKind::sale), "1.00");
  // Sizes multiply down the chain: 10 packs of 12 make a box of 120 pcs. Sale returns to level 0,
  // which this form started with, and purchase now reaches 2 because the remembered number itself
  // was not cut.
  prices.changeUnits({"box", "pack", 10000, "pcs", 12000});
  EXPECT_EQ(prices.level(PriceKind::sale), 0);
  EXPECT_EQ(prices.text(PriceKind::sale), "12.00");
  EXPECT_EQ(prices.levels(),
            (std::vector<CountLevel>{{"box", 120000}, {"pack", 12000}, {"pcs", 1000}}));
  EXPECT_EQ(prices.level(PriceKind::purchase), 2);
}

TEST_F(ItemPricesTest, SaleAndWholesalePricesFromTheMrp) {
  struct Case {
    std::string mrp, off;
    std::optional<std::int64_t> price;
  };
  // 99.99 less 12.5% is 8749.125 paise, rounded to 8749. Taking off 100% gives a real price of 0,
  // while a blank MRP, a blank percentage or one above 100 gives no price.
  const Case cases[] = {
      {"100.00", "10", 9000},   {"99.99", "12.5", 8749},   {"100", "100", 0},
      {"", "10", std::nullopt}, {"100", "", std::nullopt}, {"100", "100.01", std::nullopt},
  };
  for (const auto& c : cases) {
    ItemPrices prices(store);
    prices.setText(PriceKind::mrp, c.mrp);
    prices.saleFromMrp = true;
    prices.saleMrpOff = c.off;
    prices.wholesaleFromMrp = true;
    prices.wholesaleMrpOff = c.off;
    EXPECT_EQ(prices.salePrice(), c.price) << c.mrp << " " << c.off;
    EXPECT_EQ(prices.wholesalePrice(), c.price) << c.mrp << " " << c.off;
  }
  ItemPrices typed(store);
  typed.setText(PriceKind::mrp, "100");
  typed.setText(PriceKind::sale, "95");
  typed.saleMrpOff = "10";
  EXPECT_EQ(typed.salePrice(), 9500) << "the typed price while the switch is off";
}

TEST_F(ItemPricesTest, WarnsWhenTheSalePriceWithTaxIsAboveTheMrp) {
  TaxRate gst18;
  gst18.id = "gst18";
  gst18.rateBp = 1800;
  const std::vector<TaxRate> rates{gst18};
  ItemPrices prices(store);
  prices.setText(PriceKind::mrp, "110.00");
  prices.setText(PriceKind::sale, "100.00");
  EXPECT_TRUE(prices.aboveMrp(rates, std::string("gst18"), false));   // 118.00
  // True means the price already includes tax, so nothing is added before it is compared with
  // 110.00.
  EXPECT_FALSE(prices.aboveMrp(rates, std::string("gst18"), true));   // 100.00
  EXPECT_FALSE(prices.aboveMrp(rates, std::string("other"), false));  // no rate: 100.00
  prices.setText(PriceKind::mrp, "");
  EXPECT_FALSE(prices.aboveMrp(rates, std::string("gst18"), false));
}

TEST(ItemPriceField, EmptyPassesAndAPercentageMayNotPassOneHundred) {
  const std::string invalid = "Enter an amount like 120 or 120.50";
  struct Case {
    std::string text;
    bool percent;
    std::optional<std::string> error;
  };
  // A thousands comma passes but a third decimal does not. The limit of 100 applies to
  // percentages, so 1000 passes with the flag off.
  const Case cases[] = {
      {"", false, {}},         {"1,200.50", false, {}}, {"12.345", false, invalid},
      {"abc", false, invalid}, {"100", true, {}},       {"100.01", true, invalid},
      {"1000", false, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ItemPrices::fieldError(en, c.text, c.percent), c.error) << c.text;
  EXPECT_EQ(ItemPrices::rupees(123456), "1234.56");
  EXPECT_EQ(ItemPrices::rupees(1250), "12.50");
  // The minus sign must survive although the rupee part is zero.
  EXPECT_EQ(ItemPrices::rupees(-5), "-0.05");
}

}  // namespace
}  // namespace morvane
