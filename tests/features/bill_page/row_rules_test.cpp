// Where a row's price comes from, how it follows the bill's tax inclusion, the price
// worked back from a typed amount, and the texts of the money and percent boxes.
#include "features/bill_page/row_rules.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Priced without tax, like the bills from saleContext, so no conversion happens unless a test
// changes one of the two.
ItemStock product(std::int64_t salePaise, std::int64_t rateBp = 0) {
  ItemStock s;
  s.item.id = "tea";
  s.item.name = "Tea";
  s.item.unit = "pcs";
  s.item.kind = "product";
  s.item.salePricePaise = salePaise;
  s.item.priceIncludesTax = false;
  s.rateBp = rateBp;
  return s;
}

// A size of 1000 is one main unit, the size of a row on which nothing else was set.
LastPrice price(std::int64_t paise, bool includesTax = false, std::int64_t sizeMilli = 1000) {
  LastPrice p;
  p.itemId = "tea";
  p.unitSizeMilli = sizeMilli;
  p.pricePaise = paise;
  p.includesTax = includesTax;
  return p;
}

RowContext saleContext(std::vector<LastPrice> prices = {}) {
  RowContext c;
  c.supplierSide = false;
  c.includesTax = false;
  c.prices = std::move(prices);
  return c;
}

TEST(RowRules, TheFirstMatchingPartyPriceWinsAndCarriesNoDefaultDiscount) {
  ItemStock tea = product(10000);
  tea.item.saleDiscountKind = "percent";
  // 500 is in basis points, so the default discount is 5 percent.
  tea.item.saleDiscountValue = 500;

  BillRow row;
  RowRules::choose(row, tea, saleContext({price(9000), price(9500), price(9900)}));
  EXPECT_EQ(row.pricePaise, 9000);
  // The party's price is taken as already agreed, so the product's 5 percent does not come off it
  // as well.
  EXPECT_FALSE(row.discount);
  EXPECT_EQ(row.priceCell, "90");

  // The first price is for units of 5000 and the row sells in units of 1000, so the search moves
  // on to 9900.
  RowRules::choose(row, tea, saleContext({price(9500, false, 5000), price(9900)}));
  EXPECT_EQ(row.pricePaise, 9900) << "a price for another unit size does not match";

  // The same row is chosen again with no party prices, which shows that choose replaces the price
  // and the missing discount of the earlier choice.
  RowRules::choose(row, tea, saleContext());
  EXPECT_EQ(row.pricePaise, 10000);
  EXPECT_EQ(row.discount, (LineDiscount{true, 500})) << "the product's own default discount";
  EXPECT_EQ(row.discountPctCell, "5");
  // 5 percent of 100.00 is 5.00, so both boxes happen to show the same text.
  EXPECT_EQ(row.discountCell, "5");
}

TEST(RowRules, APriceIsConvertedToTheBillsTaxInclusionAtTheRowsRate) {
  BillRow row;
  // 118.00 with tax at 18 percent is 118 / 1.18 = 100.00 without it.
  RowRules::choose(row, product(10000, 1800), saleContext({price(11800, true)}));
  EXPECT_EQ(row.pricePaise, 10000);

  ItemStock inclusive = product(11800, 1800);
  inclusive.item.priceIncludesTax = true;
  RowContext withTax = saleContext();
  withTax.includesTax = true;
  RowRules::choose(row, inclusive, withTax);
  EXPECT_EQ(row.pricePaise, 11800) << "no conversion when the inclusions agree";
}

TEST(RowRules, AProductPricedBelowNothingStartsItsRowAtNothing) {
  // Both inclusions are tried, because the price must end at 0 whether or not tax is added to it
  // on the way.
  for (const bool includesTax : {false, true}) {
    SCOPED_TRACE(includesTax);
    BillRow row;
    RowContext context = saleContext();
    context.includesTax = includesTax;
    RowRules::choose(row, product(-12000, 1800), context);
    EXPECT_EQ(row.pricePaise, 0);
    EXPECT_EQ(row.priceCell, "0");
  }
}

TEST(RowRules, TheWholesalePriceAppliesFromItsMinimumQuantity) {
  ItemStock tea = product(10000);
  tea.item.wholesalePricePaise = 8000;
  tea.item.wholesaleMinQtyMilli = 10000;
  BillRow row;
  // The quantity is set before the choice, since choose already compares it with the minimum. 9000
  // is one unit short.
  row.qtyMilli = 9000;
  RowRules::choose(row, tea, saleContext());
  EXPECT_EQ(row.pricePaise, 10000);
  row.qtyMilli = 10000;
  // Changing the quantity field alone reprices nothing. It takes a refresh, and a quantity equal
  // to the minimum is enough.
  RowRules::refresh(row, saleContext());
  EXPECT_EQ(row.pricePaise, 8000);
}

TEST(RowRules, TypedPricesAndDiscountsSurviveARefresh) {
  ItemStock tea = product(10000);
  tea.item.saleDiscountKind = "percent";
  tea.item.saleDiscountValue = 500;
  BillRow row;
  RowRules::choose(row, tea, saleContext());
  row.pricePaise = 7000;
  // This mark is what protects the price. Without it the refresh below would take the party price
  // of 9000, and discountSet does the same for the discount.
  row.priceSet = true;
  row.discount = LineDiscount{false, 100};
  row.discountSet = true;
  row.qtyMilli = 3000;
  RowRules::refresh(row, saleContext({price(9000)}));
  EXPECT_EQ(row.pricePaise, 7000);
  EXPECT_EQ(row.discount, (LineDiscount{false, 100}));

  BillRow typed;
  // A row with text but no product has no source to take a price from, so its price stays even
  // without priceSet.
  typed.text = "Bolt";
  typed.pricePaise = 123;
  RowRules::refresh(typed, saleContext({price(9000)}));
  EXPECT_EQ(typed.pricePaise, 123) << "a row without a product is never repriced";
}

TEST(RowRules, TheSupplierSideTakesThePurchasePriceWithoutDetailsOrBatch) {
  ItemStock tea = product(10000);
  tea.item.trackBatches = true;
  // The purchase price has its own tax flag: 70.80 with 18 percent becomes 60.00 on this bill
  // without tax.
  tea.item.purchasePricePaise = 7080;
  tea.item.purchasePriceIncludesTax = true;
  tea.rateBp = 1800;
  tea.item.warrantyMonths = 12;
  RowContext buying;
  buying.supplierSide = true;
  buying.includesTax = false;
  // The batch is on offer to the buying side as well, so the empty batchId below follows from the
  // side and not from missing stock.
  buying.batches["tea"] = {BatchStock{"b1", "L1", std::nullopt, 5000, std::nullopt, std::nullopt}};
  BillRow row;
  RowRules::choose(row, tea, buying);
  EXPECT_EQ(row.pricePaise, 6000);
  EXPECT_FALSE(row.details);
  EXPECT_FALSE(row.batchId);

  // The same product and batches on a sale: now the one batch is picked and the warranty goes into
  // the details.
  RowContext selling = saleContext();
  selling.batches = buying.batches;
  RowRules::choose(row, tea, selling);
  EXPECT_EQ(row.batchId, std::optional<std::string>("b1"));
  EXPECT_EQ(*row.details, nlohmann::ordered_json({{"warranty_months", 12}}));
}

TEST(RowRules, SwitchingTaxConvertsOnlyTaxedRowsAndBack) {
  BillDraft bill(false, "purchase", 1);
  auto taxed = std::make_shared<BillRow>();
  taxed->text = "Tea";
  taxed->pricePaise = 10000;
  taxed->taxRateBp = 1800;
  taxed->discount = LineDiscount{false, 1000};
  // This row has no tax rate, so its price is the same with and without tax.
  auto free = std::make_shared<BillRow>();
  free->text = "Rice";
  free->pricePaise = 10000;
  bill.rows = {taxed, free};

  RowRules::switchTax(bill, false);
  EXPECT_EQ(taxed->pricePaise, 10000) << "the inclusion the bill already has";
  // Switching to the inclusion in force does not even record it: the optional stays empty, so the
  // bill's choice is still open.
  EXPECT_FALSE(bill.pricesIncludeTax);

  RowRules::switchTax(bill, true);
  EXPECT_EQ(taxed->pricePaise, 11800);
  // A flat discount is money like the price and has to be converted with it: 10.00 becomes 11.80.
  // Otherwise the line's total would shift.
  EXPECT_EQ(taxed->discount->value, 1180);
  EXPECT_EQ(taxed->priceCell, "118");
  EXPECT_EQ(free->pricePaise, 10000);
  EXPECT_EQ(bill.pricesIncludeTax, std::optional<bool>(true));

  RowRules::switchTax(bill, false);
  // Switching back gives the starting figures again, with nothing lost to rounding.
  EXPECT_EQ(taxed->pricePaise, 10000);
  EXPECT_EQ(taxed->discount->value, 1000);
}

TEST(RowRules, APriceIsWorkedBackFromATypedAmount) {
  struct Case {
    std::int64_t qtyMilli, pricePaise;
    std::optional<LineDiscount> discount;
    std::int64_t typed;
    std::optional<std::int64_t> total;
    std::int64_t expected;
  };
  // Typed amounts scale by the present total when there is one: 30000 / 23600 x 10000 rounds to
  // 12712. Without a total the amount is split over the quantity, 30000 / 2 = 15000. A flat
  // discount is added back first: with 5000 off, an amount of 0 still needs a price of 5000.
  const Case cases[] = {
      {2000, 10000, std::nullopt, 30000, 23600, 12712},  // 18 % on top of 200.00
      {1000, 20000, std::nullopt, 29500, 23600, 25000},
      {2000, 10000, std::nullopt, 30000, std::nullopt, 15000},
      // A flat 20.00 off: the ratio applies to what is left after it.
      {2000, 10000, LineDiscount{false, 2000}, 21240, 21240, 10000},
      {0, 10000, std::nullopt, 30000, 23600, 10000},  // no quantity: the price stays
      {1000, 10000, LineDiscount{false, 5000}, 0, std::nullopt, 5000},
      {3000, 1, std::nullopt, 1, std::nullopt, 0},  // 0.333 rounds to 0
      {3000, 1, std::nullopt, 2, std::nullopt, 1},  // 0.667 rounds to 1
  };
  for (const auto& c : cases) {
    BillRow row;
    row.qtyMilli = c.qtyMilli;
    row.pricePaise = c.pricePaise;
    row.discount = c.discount;
    EXPECT_EQ(RowRules::priceForAmount(row, c.typed, c.total), c.expected) << c.typed;
  }
}

TEST(RowRules, NumbersAreShownWithoutTrailingZeroDecimals) {
  // The value is in hundredths, and the same text serves for rupees and percents: 1250 is 12.5,
  // while 1205 keeps its inner zero.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"}, {5, "0.05"}, {50, "0.5"}, {1800, "18"}, {1250, "12.5"}, {1205, "12.05"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(RowRules::plain(value), text) << value;
  // A blank box is no amount, which is not the same as a typed 0.
  EXPECT_EQ(RowRules::paise(" "), std::nullopt);
  // Commas are skipped wherever they stand, so this reads as 120.5, and one decimal counts as tens
  // of paise.
  EXPECT_EQ(RowRules::paise("1,20.5"), std::optional<std::int64_t>(12050));
  // One wrong character rejects the whole text. The leading 12 is not used.
  EXPECT_EQ(RowRules::paise("12a"), std::nullopt);
}

TEST(RowRules, TheDiscountBoxesShowTheDiscountBothWays) {
  BillRow row;
  row.qtyMilli = 2000;
  row.pricePaise = 5000;
  // The line is 2 x 50.00 = 100.00, so 12.50 off is also 12.5 percent and both boxes agree.
  row.discount = LineDiscount{false, 1250};
  RowRules::showDiscount(row);
  EXPECT_EQ(row.discountCell, "12.5");
  EXPECT_EQ(row.discountPctCell, "12.5");
  // With a price of 0 there is nothing to divide by, so the percent box is left empty.
  row.pricePaise = 0;
  RowRules::showDiscount(row);
  EXPECT_EQ(row.discountPctCell, "") << "no percent of nothing";
  // Without a discount the box is emptied, so the text of the earlier one does not linger.
  row.discount.reset();
  RowRules::showDiscount(row);
  EXPECT_EQ(row.discountCell, "");
}

}  // namespace
}  // namespace morvane
