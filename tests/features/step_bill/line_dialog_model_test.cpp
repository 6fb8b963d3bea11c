// The line dialogs' rules: the texts a line opens with, the price that follows the
// quantity until one is typed, the checks, the edited details and the custom line.
#include "features/step_bill/line_dialog_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Arguments for one unit of soap. priceFn takes quantity and size in thousandths: ten units of
// size 12000 cost 9000 * 12000 / 1000 = 108000 paise. A price other than priceFn's 10000 for one
// unit makes the model treat it as typed.
LineDialogArgs argsOf(std::int64_t price, std::optional<LineDiscount> discount = std::nullopt) {
  LineDialogArgs args;
  args.product.item.id = "soap";
  args.product.item.name = "Soap";
  args.qtyMilli = 1000;
  args.pricePaise = price;
  args.discount = discount;
  // 100 a unit, 90 from ten units on.
  args.priceFn = [](std::int64_t qty, std::int64_t size) {
    return (qty >= 10000 ? 9000 : 10000) * size / 1000;
  };
  return args;
}

TEST(LineDialogModel, OpensWithPlainTexts) {
  struct Case {
    std::int64_t price;
    std::optional<LineDiscount> discount;
    std::string priceText, discountText;
    bool percent;
  };
  // Trailing zeros are dropped but inner ones stay: 12050 gives "120.5", 12005 gives "120.05". A
  // percent discount is held in hundredths, so 1250 opens as "12.5", while a fixed one is in
  // paise, so 500 opens as "5".
  const Case cases[] = {
      {12050, LineDiscount{true, 1250}, "120.5", "12.5", true},
      {12005, LineDiscount{false, 500}, "120.05", "5", false},
      {12000, std::nullopt, "120", "", false},
  };
  for (const auto& k : cases) {
    const LineDialogModel model(argsOf(k.price, k.discount));
    EXPECT_EQ(model.priceText(), k.priceText);
    EXPECT_EQ(model.discountText(), k.discountText);
    EXPECT_EQ(model.percent(), k.percent);
    EXPECT_EQ(model.qtyText(), "1");
  }
}

TEST(LineDialogModel, ThePriceFollowsTheQuantityAndUnitUntilOneIsTyped) {
  LineDialogModel follows(argsOf(10000));
  EXPECT_FALSE(follows.priceTyped());
  follows.setQtyText("10");
  EXPECT_EQ(follows.priceText(), "90");
  follows.setUnit(12000);
  EXPECT_EQ(follows.priceText(), "1080") << "the unit changes, the typed 10 stays";
  // The result also shows that the lower price depends on the typed quantity alone: 1 at size
  // 12000 costs 10000 * 12 = 120000 paise, although it holds twelve base units.
  follows.setQtyText("x");
  EXPECT_EQ(follows.priceText(), "1200") << "an unreadable quantity counts as 1";
  follows.setPriceText("95");
  // Following the quantity would give 1080 here, so "95" shows that the typed price won.
  follows.setQtyText("20");
  EXPECT_EQ(follows.priceText(), "95");

  LineDialogModel given(argsOf(9500));
  EXPECT_TRUE(given.priceTyped()) << "opened with a price of its own";
  given.setQtyText("10");
  EXPECT_EQ(given.priceText(), "95");
}

TEST(LineDialogModel, ChecksTheFieldsOnlyWhenDone) {
  struct Case {
    std::string qty, price, discount;
    bool percent;
    bool ok;
  };
  // A price of 0 and a discount of exactly 100 percent are accepted, 100.01 is not. A fixed
  // discount has no such limit: 5000 passes against a price of 10.
  const Case cases[] = {
      {"1", "0", "100", true, true},    {"1", "10", "100.01", true, false},
      {"1", "10", "5000", false, true}, {"0", "10", "", false, false},
      {"1", "abc", "", false, false},   {"1", "10", "x", false, false},
  };
  for (const auto& k : cases) {
    LineDialogModel model(argsOf(10000));
    model.setQtyText(k.qty);
    model.setPriceText(k.price);
    model.setDiscountText(k.discount);
    model.setPercent(k.percent);
    // The setters take any text, and an invalid field shows only as an empty result from done().
    EXPECT_EQ(model.done().has_value(), k.ok) << k.qty << " " << k.price << " " << k.discount;
  }
  LineDialogModel zero(argsOf(10000));
  zero.setDiscountText("0");
  EXPECT_EQ(zero.done()->discount, std::nullopt) << "a discount of 0 is none";
  // The same model can be edited and finished again. 12.5 would be 1250 as an amount too, so the
  // flag is what tells the two kinds apart.
  zero.setDiscountText("12.5");
  zero.setPercent(true);
  EXPECT_EQ(zero.done()->discount, (LineDiscount{true, 1250}));
}

TEST(LineDialogModel, TheDetailsScaleTheMrpTrimTheTextsAndKeepTheRest) {
  LineDialogArgs args = argsOf(10000);
  args.details = nlohmann::ordered_json{
      {"mrp_paise", 10000},
      {"description", "old"},
      {"fields", {{{"name", "Colour"}, {"value", "red"}}, {{"name", "Size"}, {"value", "L"}}}},
      {"warranty_months", 12}};
  LineDialogModel model(args);
  ASSERT_TRUE(model.hasDescription());
  ASSERT_EQ(model.fields().size(), 2u);
  // The MRP scales with the unit: 10000 * 12000 / 1000 = 120000.
  model.setUnit(12000);
  model.setDescriptionText("  new  ");
  // Index 1 is "Size". A value that is blank after trimming removes the whole field, not just its
  // text.
  model.setFieldValue(1, " ");
  const auto edit = model.done();
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->sizeMilli, 12000);
  EXPECT_EQ(*edit->details,
            (nlohmann::ordered_json{{"mrp_paise", 120000},
                                    {"description", "new"},
                                    {"fields", {{{"name", "Colour"}, {"value", "red"}}}},
                                    {"warranty_months", 12}}));

  args.details = nlohmann::ordered_json{{"description", "x"}};
  LineDialogModel emptied(args);
  emptied.setDescriptionText(" ");
  // Once the only detail is blanked, the result is no details at all, not an empty object.
  EXPECT_EQ(emptied.done()->details, std::nullopt);
  EXPECT_EQ(emptied.remove(), (LineEdit{false, 0, 10000, std::nullopt, 1000, std::nullopt}));
}

TEST(CustomLineForm, NeedsANamePriceAndQuantity) {
  struct Case {
    std::string name, price, qty;
    bool nameBad, priceBad, qtyBad;
  };
  // A name of spaces counts as missing, and a price of 0 is refused here, unlike in the line
  // dialog above. Each bad case must raise its own error and no other.
  const Case cases[] = {
      {"Fitting", "250", "1", false, false, false},
      {"  ", "250", "1", true, false, false},
      {"Fitting", "0", "1", false, true, false},
      {"Fitting", "250", "0", false, false, true},
  };
  for (const auto& k : cases) {
    CustomLineForm form{k.name, k.price, k.qty};
    const auto errors = form.check();
    EXPECT_EQ(errors.name.has_value(), k.nameBad) << k.name;
    EXPECT_EQ(errors.price.has_value(), k.priceBad) << k.price;
    EXPECT_EQ(errors.qty.has_value(), k.qtyBad) << k.qty;
  }
  EXPECT_EQ(CustomLineForm({"x", "1", "0"}).check().qty, std::optional<std::string>("required"));
  // The form carries a rate of 1800 with regular switched off, so the 0 below comes from the
  // switch and not from a missing rate.
  CustomLineForm form{" Fitting ", "250", "2", 1800, false};
  const auto line = form.line();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->name, "Fitting");
  EXPECT_EQ(line->unitPricePaise, 25000);
  EXPECT_EQ(line->qtyMilli, 2000);
  EXPECT_EQ(line->taxRateBp, 0) << "no GST mode, no rate";
  EXPECT_TRUE(line->priceIncludesTax);
  // The rate was kept in the form all along; turning regular on is enough for line() to use it.
  form.regular = true;
  EXPECT_EQ(form.line()->taxRateBp, 1800);
}

}  // namespace
}  // namespace morvane
