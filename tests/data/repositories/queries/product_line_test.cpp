// Units, stock text, price conversion, the wholesale rule, default discount and the
// details of a new bill line.
#include "data/repositories/queries/product_line.h"

#include <gtest/gtest.h>

#include "domain/units/rule_argument_error.h"

namespace morvane {
namespace {

// Checks ProductLine's arithmetic on one product, a box of 12 pieces that also splits into strips
// of 4. Each test changes fields of this item and wraps it in a new ProductLine. Sizes and
// quantities are in thousandths of a piece, and prices are in paise for the whole box, so the
// expected figures come from scaling by unit size over 12,000.
Item boxOfTwelve() {
  Item it;
  it.id = "soap";
  it.name = "Soap";
  it.unit = "pcs";
  it.kind = "product";
  it.baseUnit = "box";
  it.baseSizeMilli = 12'000;
  it.midUnit = "strip";
  it.midSizeMilli = 4'000;
  it.salePricePaise = 120'000;
  it.fieldHlcs = "{}";
  return it;
}

TEST(ProductLine, UnitsAndStockText) {
  const ProductLine line(boxOfTwelve());
  EXPECT_EQ(line.units(),
            (std::vector<LineUnit>{{"box", 12'000}, {"strip", 4'000}, {"pcs", 1'000}}));
  EXPECT_EQ(line.defaultSize(), 12'000);
  EXPECT_EQ(line.unitName(4'000), "strip");
  // A size that is none of the product's units falls back to the smallest unit's name.
  EXPECT_EQ(line.unitName(7), "pcs");
  struct Case {
    std::int64_t stock;
    std::string text;
  };
  // 30,000 is 2 boxes (24,000), then 1 strip (4,000), then 2 pieces. A remainder below a strip
  // stays a fraction of a piece, and zero still names a unit.
  for (const Case& c : {Case{30'000, "2 box + 1 strip + 2 pcs"}, Case{24'000, "2 box"},
                        Case{2'500, "2.5 pcs"}, Case{0, "0 pcs"}, Case{-1'500, "-1.5 pcs"}}) {
    EXPECT_EQ(line.stockText(c.stock), c.text) << c.stock;
  }

  Item service = boxOfTwelve();
  service.kind = "service";
  const ProductLine s(service);
  // A service ignores its pack sizes for units and stock text, yet baseUnit still answers with the
  // stored name.
  EXPECT_EQ(s.units(), (std::vector<LineUnit>{{"pcs", 1'000}}));
  EXPECT_EQ(s.baseUnit(), "box");
  EXPECT_EQ(s.stockText(30'000), "30 pcs");

  Item same = boxOfTwelve();
  // A base size of one piece is no pack, so the strip goes too and prices pass through unscaled.
  same.baseSizeMilli = 1'000;
  const ProductLine m(same);
  EXPECT_EQ(m.units().size(), 1u);
  EXPECT_EQ(m.baseUnit(), "pcs");
  EXPECT_EQ(m.perUnit(5'000, 1'000), 5'000);
}

TEST(ProductLine, PricesWholesaleAndDiscount) {
  Item item = boxOfTwelve();
  item.wholesalePricePaise = 108'000;
  item.wholesaleMinQtyMilli = 10'000;
  item.priceIncludesTax = true;
  item.purchasePricePaise = 100;
  const ProductLine line(item);
  EXPECT_EQ(line.perUnit(120'000, 1'000), 10'000);
  // 100 / 12 = 8.33, rounded to 8.
  EXPECT_EQ(line.perUnit(100, 1'000), 8);
  EXPECT_EQ(line.purchasePrice(1'000), 8);
  EXPECT_EQ(line.purchasePrice(), 100);
  // The minimum is compared in pieces, not in the chosen unit: one box is 12,000 and reaches
  // 10,000, nine pieces are 9,000 and do not.
  EXPECT_TRUE(line.wholesale(1'000, 12'000));
  EXPECT_FALSE(line.wholesale(9'000, 1'000));
  EXPECT_EQ(line.salePrice(1'000, 12'000), 108'000);
  EXPECT_EQ(line.salePrice(9'000, 1'000), 10'000);
  // The wholesale price's flag is unset: the sale price's flag holds.
  EXPECT_TRUE(line.saleIncludesTax(1'000, 12'000));
  EXPECT_THROW(line.salePrice(1'000, 0), RuleArgumentError);

  Item amount = boxOfTwelve();
  amount.saleDiscountKind = "amount";
  amount.saleDiscountValue = 1'000;
  // The amount is per box: 1,000 x 6,000 / 12,000 = 500. Rounding to 83 a piece first would give
  // 498.
  EXPECT_EQ(ProductLine(amount).discount(6'000, 1'000), (LineDiscount{false, 500}));
  amount.saleDiscountKind = "percent";
  amount.saleDiscountValue = 500;
  EXPECT_EQ(ProductLine(amount).discount(6'000, 1'000), (LineDiscount{true, 500}));
  EXPECT_THROW(ProductLine(amount).discount(6'000, 0), RuleArgumentError);
  amount.saleDiscountValue = 0;
  EXPECT_EQ(ProductLine(amount).discount(6'000, 1'000), std::nullopt);
}

TEST(ProductLine, DetailsOfANewLine) {
  Item item = boxOfTwelve();
  item.mrpPaise = 150'000;
  item.description = "  Neem soap ";
  item.custom1 = "Red";
  item.custom2 = "   ";
  const auto settings =
      ProductSettings::fromJson(R"([{"name":"Scent","on":true},{"name":"Colour","on":true}])",
                                R"({"mrp":true,"description":true,"custom_fields":true})");
  const auto details = ProductLine(item).details(settings, 1'000);
  ASSERT_TRUE(details);
  EXPECT_EQ(
      details->dump(),
      R"({"mrp_paise":12500,"description":"Neem soap","fields":[{"name":"Scent","value":"Red"}]})");

  // With nothing to show the result is empty, not an empty object; a warranty of 0 months counts
  // as a value.
  EXPECT_EQ(ProductLine(item).details(ProductSettings()), std::nullopt);
  item.warrantyMonths = 0;
  EXPECT_EQ(ProductLine(item).details(ProductSettings())->dump(), R"({"warranty_months":0})");
}

}  // namespace
}  // namespace morvane
