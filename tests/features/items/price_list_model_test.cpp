// Price lists without widgets: what the naming dialog's answer writes, the price box
// texts, and when leaving a box writes, including prices that arrive late or change.
#include "features/items/price_list_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Only the row texts need a language; the other checks in this file work on plain values.
const AppLocalizations en = lookupAppLocalizations("en");

TEST(PriceListsModel, TheNamingAnswerWritesOnlyANewTrimmedName) {
  using W = PriceListWrite;
  const std::optional<std::string> none;
  const std::optional<std::string> hotel = "l1";
  struct Case {
    std::optional<std::string> id;
    std::optional<PriceListAnswer> answer;
    std::optional<W> write;
  };
  // No id stands for a new list and l1 for an existing one called Hotel. Cancelling, a blank name
  // and the unchanged name give no write. " Wholesale " is saved without its spaces, and a true
  // flag asks for the list to be deleted whatever the name.
  const Case cases[] = {
      {none, std::nullopt, std::nullopt},
      {none, PriceListAnswer{false, "   "}, std::nullopt},
      {none, PriceListAnswer{false, " Wholesale "}, W{W::Kind::Save, none, "Wholesale"}},
      {hotel, PriceListAnswer{false, "Hotel"}, std::nullopt},
      {hotel, PriceListAnswer{false, "Home"}, W{W::Kind::Save, hotel, "Home"}},
      {hotel, PriceListAnswer{true, ""}, W{W::Kind::Delete, hotel, ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PriceListsModel::afterNaming(c.id, "Hotel", c.answer), c.write)
        << (c.answer ? c.answer->name : "cancel");
  }
}

TEST(PriceListPricesModel, BoxTextsShowRupeesWithDecimalsOnlyWhenNeeded) {
  EXPECT_EQ(PriceListPricesModel::priceText(12345), "123.45");
  EXPECT_EQ(PriceListPricesModel::priceText(12300), "123");
  // The paise keep their leading zero: 12305 is 123.05, not 123.5.
  EXPECT_EQ(PriceListPricesModel::priceText(12305), "123.05");
  EXPECT_EQ(PriceListPricesModel::priceText(std::nullopt), "");
}

TEST(PriceListPricesModel, LeavingABoxWritesOnlyATypedChangeThatParses) {
  using K = PriceBoxLeave::Kind;
  struct Case {
    std::optional<std::int64_t> stored;
    std::string typed;
    PriceBoxLeave leave;
  };
  // Amounts are compared, not texts: "120.00" is 12000 paise, the same as stored, so nothing is
  // written. A third decimal is invalid and is not rounded. A blank box writes only where a price
  // is stored, and then writes no value, which clears it.
  const Case cases[] = {
      {std::nullopt, "1,200", {K::Write, 120000}},
      {std::nullopt, "120.5", {K::Write, 12050}},
      {std::nullopt, "₹ 99", {K::Write, 9900}},
      {std::nullopt, "120.505", {K::Invalid, std::nullopt}},
      {std::nullopt, "  ", {}},
      {12000, "120.00", {}},
      {12000, "", {K::Write, std::nullopt}},
      {12000, "121", {K::Write, 12100}},
  };
  for (const auto& c : cases) {
    PriceListPricesModel model;
    PriceMap prices;
    if (c.stored) prices.push_back({"tea", ItemPrice{*c.stored, true}});
    model.setPrices(prices);
    // Prices have been set, even if the map is empty, so the box must exist before it can be typed
    // in.
    ASSERT_TRUE(model.boxText("tea"));
    model.type("tea", c.typed);
    EXPECT_EQ(model.leave("tea"), c.leave) << c.typed;
  }
}

TEST(PriceListPricesModel, AnUntypedBoxFollowsTheStoredPriceAndWritesNothing) {
  PriceListPricesModel model;
  EXPECT_EQ(model.boxText("tea"), std::nullopt);  // no box before the prices arrive
  EXPECT_EQ(model.leave("tea"), PriceBoxLeave{});
  // An empty map means the prices have arrived and there are none. That gives an empty box, unlike
  // the missing box before.
  model.setPrices({});
  EXPECT_EQ(model.boxText("tea"), "");
  model.setPrices({{"tea", ItemPrice{15000, true}}});  // synced from another computer
  EXPECT_EQ(model.boxText("tea"), "150");
  EXPECT_EQ(model.leave("tea"), PriceBoxLeave{});

  model.type("tea", "160");
  model.setPrices({{"tea", ItemPrice{17000, true}}});
  EXPECT_EQ(model.boxText("tea"), "160");  // typed text is kept
  // The typed 160 is written although 170 arrived meanwhile. Leaving ends the typed state, so a
  // second leave has nothing to write.
  EXPECT_EQ(model.leave("tea"), (PriceBoxLeave{PriceBoxLeave::Kind::Write, 16000}));
  EXPECT_EQ(model.leave("tea"), PriceBoxLeave{});  // leaving again writes nothing

  model.type("tea", "1x");
  EXPECT_EQ(model.leave("tea").kind, PriceBoxLeave::Kind::Invalid);
  // Text that does not parse stays in the box to be corrected and is not replaced by the stored
  // 170.
  EXPECT_EQ(model.boxText("tea"), "1x");
}

TEST(PriceListPricesModel, RowsShowTheOwnPricePerThePriceUnit) {
  ItemStock loose, boxed;
  loose.item.id = "tea";
  loose.item.name = "Tea";
  loose.item.unit = "kg";
  loose.item.salePricePaise = 30000;
  boxed.item.id = "soap";
  boxed.item.name = "Soap";
  boxed.item.unit = "pcs";
  boxed.item.salePricePaise = 120000;
  boxed.item.baseUnit = "box";
  // With a base unit set, the price is shown per box, not per pcs. The 120000 paise appear as
  // ₹1,200.00 unchanged: the base size does not enter the figure.
  boxed.item.baseSizeMilli = 24000;
  const auto rows = PriceListPricesModel::rows(en, {loose, boxed});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, "price-row-Tea");
  EXPECT_EQ(rows[0].boxKey, "price-box-Tea");
  EXPECT_EQ(rows[0].own, "Own price: ₹300.00 / kg");
  EXPECT_EQ(rows[1].own, "Own price: ₹1,200.00 / box");
}

}  // namespace
}  // namespace morvane
