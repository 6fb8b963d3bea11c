// An open bill's rows become the repository's lines with both discounts, the shipping
// and charge lines; the money paid now is split over the payment rows.
#include "features/bill_page/bill_draft.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The quantity is left at the row's default, which counts as one piece: a price of 100000 is also
// the row's value in the sums below.
BillRowPtr typedRow(const std::string& text, std::int64_t pricePaise, std::int64_t rateBp = 0) {
  auto row = std::make_shared<BillRow>();
  row->text = text;
  row->pricePaise = pricePaise;
  row->taxRateBp = rateBp;
  return row;
}

// The empty row goes in after the given ones, as on an open bill. So each test that counts lines
// or discounts also shows that this row gives no line.
BillDraft billWith(std::vector<BillRowPtr> rows, const std::string& kind = "sale") {
  BillDraft bill(false, kind, 1);
  bill.rows = std::move(rows);
  bill.keepEmptyRow();
  return bill;
}

std::vector<std::int64_t> discounts(const std::vector<BillLine>& lines) {
  std::vector<std::int64_t> out;
  for (const auto& l : lines) out.push_back(l.discountPaise);
  return out;
}

TEST(BillDraftLines, TheBillDiscountAndRedeemedPointsAreSharedOverTheRows) {
  auto bill = billWith({typedRow("Tea", 100000), typedRow("Rice", 300000)});
  // With true, the value is a percentage in hundredths: 1000 is 10 %. Of 400000 that is 40000,
  // shared by value as 10000 and 30000.
  bill.billDiscount = LineDiscount{true, 1000};
  EXPECT_EQ(discounts(bill.lines("Shipping")), (std::vector<std::int64_t>{10000, 30000}));

  // The points are added to the discount before sharing: 45000 over goods of 1 to 3 gives 11250
  // and 33750.
  bill.pointsPaise = 5000;
  EXPECT_EQ(discounts(bill.lines("Shipping")), (std::vector<std::int64_t>{11250, 33750}));

  // With false, the value is an amount in paise. The bill's discount and the points are removed
  // first, so the 20000 can only come from the row.
  bill.rows[0]->discount = LineDiscount{false, 20000};
  bill.billDiscount.reset();
  bill.pointsPaise = 0;
  EXPECT_EQ(discounts(bill.lines("Shipping")), (std::vector<std::int64_t>{20000, 0}))
      << "a row's own discount is carried on its line";
}

TEST(BillDraftLines, ABillDiscountAboveTheGoodsIsCutToTheGoods) {
  auto bill = billWith({typedRow("Tea", 100000), typedRow("Rice", 300000)});
  // Discount and points ask for 501000 off goods of 400000. The total is cut to 400000 before it
  // is shared, so each line loses exactly its own value and none goes below zero.
  bill.billDiscount = LineDiscount{false, 500000};
  bill.pointsPaise = 1000;
  EXPECT_EQ(discounts(bill.lines("Shipping")), (std::vector<std::int64_t>{100000, 300000}));
}

TEST(BillDraftLines, AZeroShippingOrAChargeOnNoGoodsGivesNoLine) {
  BillDraft empty(false, "sale", 1);
  // The charge is 10 % of the goods, and with no goods that is 0. No line may come out, or an
  // untouched bill would count as having something on it.
  empty.charges = {DraftCharge{0, "Making", std::nullopt, true, 0, 1000, "10"}};
  EXPECT_TRUE(empty.lines("Shipping").empty());

  auto bill = billWith({typedRow("Ring", 118000, 1800)});
  bill.shippingPaise = 5000;
  bill.shippingTaxBp = 500;
  bill.charges = {DraftCharge{0, "Making", std::string("9983"), true, 300, 1000, "10"},
                  DraftCharge{1, "Packing", std::nullopt, false, 0, 0, ""}};
  const auto lines = bill.lines("Shipping / packing");
  ASSERT_EQ(lines.size(), 3u) << "the flat charge of 0 gives no line";
  EXPECT_EQ(lines[1].name, "Shipping / packing");
  EXPECT_EQ(lines[1].unitPricePaise, 5000);
  EXPECT_EQ(lines[1].taxRateBp, 500);
  EXPECT_FALSE(lines[1].priceIncludesTax);
  EXPECT_EQ(*lines[1].details, nlohmann::ordered_json({{"charge", true}}));
  // 10 % of the goods before tax: 1180.00 with 18 % in it is 1000.00.
  EXPECT_EQ(lines[2].unitPricePaise, 10000);
  EXPECT_EQ(lines[2].hsnSac, std::optional<std::string>("9983"));
  // A percentage charge carries its rate along with the amount it came to. Shipping, a plain
  // amount, carries just the charge mark.
  EXPECT_EQ(*lines[2].details, nlohmann::ordered_json({{"charge", true}, {"charge_pct", 1000}}));
  EXPECT_EQ(bill.goodsNow(), 100000);
}

TEST(BillDraftLines, ATypedRowIsCountedInPiecesAndTakesTheProductMadeForIt) {
  auto bill = billWith({typedRow("  Bolt ", 500)});
  auto lines = bill.lines("Shipping");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].name, "Bolt");
  EXPECT_EQ(lines[0].unit, std::optional<std::string>("pcs"));
  EXPECT_FALSE(lines[0].itemId);
  EXPECT_TRUE(lines[0].priceIncludesTax) << "a sale's unset inclusion counts as inclusive";

  // The products made for typed rows are looked up by the row's address. The key must therefore be
  // the very row held by the bill; a copy with the same text would find nothing.
  lines = bill.lines("Shipping", {{bill.rows[0].get(), "item-9"}});
  EXPECT_EQ(lines[0].itemId, std::optional<std::string>("item-9"));
  // The same unset inclusion counts as exclusive on a purchase, so the default follows the kind of
  // bill.
  EXPECT_FALSE(billWith({typedRow("Bolt", 500)}, "purchase").lines("S")[0].priceIncludesTax);
}

TEST(BillDraftLines, AShownUnitTravelsInTheLineDetails) {
  auto boxed = typedRow("Chalk", 1000);
  boxed->details = nlohmann::ordered_json{{"mrp_paise", 1200}};
  boxed->shownUnit = "box";
  boxed->shownPer = 10;
  auto plain = typedRow("Duster", 1000);
  plain->details = nlohmann::ordered_json{{"description", "soft"}};
  const auto lines = billWith({boxed, plain}).lines("Shipping");
  // An ordered_json object compares its keys in order, so shown_unit and shown_per have to be
  // added after the details already there. Those must stay as they were.
  EXPECT_EQ(
      *lines[0].details,
      nlohmann::ordered_json({{"mrp_paise", 1200}, {"shown_unit", "box"}, {"shown_per", 10}}));
  EXPECT_EQ(*lines[1].details, nlohmann::ordered_json({{"description", "soft"}}));
}

TEST(BillDraftPayments, TheMoneyPaidNowIsSplitOverThePaymentRows) {
  using Parts = std::vector<std::pair<std::string, std::int64_t>>;
  struct Case {
    const char* name;
    bool cash;
    std::vector<std::string> typed;  // one row per entry
    std::int64_t paid;
    std::optional<Parts> parts;
  };
  // No value means that the typed amounts cannot be used, while empty parts mean that there is
  // nothing to pay. A cash bill's last row gets the rest, 120000 - 50000 = 70000, and that rest
  // must be above 0. On a credit bill each row counts as typed, and the sum may not pass what is
  // paid.
  const Case cases[] = {
      {"one row, nothing paid", true, {""}, 0, Parts{}},
      {"one row takes it all", false, {"10"}, 120000, Parts{{"cash", 120000}}},
      {"the last row of a cash bill takes the rest",
       true,
       {"500", ""},
       120000,
       Parts{{"cash", 50000}, {"upi", 70000}}},
      {"a blank row before the last", true, {"", "700"}, 120000, std::nullopt},
      {"typed rows that reach the total", true, {"1200", ""}, 120000, std::nullopt},
      {"credit rows above what is paid", false, {"500", "800"}, 120000, std::nullopt},
      {"credit rows within it",
       false,
       {"500", "700"},
       120000,
       Parts{{"cash", 50000}, {"upi", 70000}}},
      {"an unreadable amount counts as 0", false, {"500", "abc"}, 120000, std::nullopt},
  };
  for (const auto& c : cases) {
    BillDraft bill(c.cash, "sale", 1);
    bill.payments.clear();
    // Rows take their mode by position, so a case can have at most three typed entries.
    const char* modes[] = {"cash", "upi", "bank"};
    for (std::size_t i = 0; i < c.typed.size(); ++i)
      bill.payments.push_back(BillPayment{modes[i], std::nullopt, c.typed[i]});
    const auto parts = bill.paymentParts(c.paid);
    // Asserting that both have parts or both have none makes it correct to read c.parts below once
    // parts is known to hold a value.
    ASSERT_EQ(parts.has_value(), c.parts.has_value()) << c.name;
    if (!parts) continue;
    Parts got;
    for (const auto& [row, paise] : *parts) got.emplace_back(row.mode, paise);
    EXPECT_EQ(got, *c.parts) << c.name;
  }
}

TEST(BillDraft, ItIsStartedByARowOrAParty) {
  BillDraft bill(true, "sale", 1);
  EXPECT_FALSE(bill.started());
  // A new bill already has one empty row. A space in it is not yet a start, so the text must be
  // trimmed before it is judged.
  bill.rows[0]->text = " ";
  EXPECT_FALSE(bill.started());
  bill.rows[0]->text = "s";
  EXPECT_TRUE(bill.started());
  EXPECT_EQ(bill.typed().size(), 1u);

  BillDraft withParty(false, "sale", 2);
  // A party alone starts the bill though no row is filled. Code that needs lines has to ask
  // filled() and not started().
  withParty.partyId = "p1";
  EXPECT_TRUE(withParty.started());
  EXPECT_TRUE(withParty.filled().empty());
}

TEST(BillDraft, KeepsOneEmptyRowLastAndDropsEmptiedDetails) {
  BillDraft bill(true, "sale", 1);
  // Calling this on a bill that already ends in an empty row adds nothing, so it can follow every
  // change of the rows.
  bill.keepEmptyRow();
  EXPECT_EQ(bill.rows.size(), 1u);
  bill.rows[0]->text = "Tea";
  bill.keepEmptyRow();
  EXPECT_EQ(bill.rows.size(), 2u);

  BillRow& row = *bill.rows[0];
  row.setDetail("description", "Green");
  row.setDetail("warranty_months", 12);
  // An empty text removes its key just as null does below. When the last key goes, details has no
  // value at all rather than an empty object.
  row.setDetail("description", "");
  EXPECT_EQ(*row.details, nlohmann::ordered_json({{"warranty_months", 12}}));
  row.setDetail("warranty_months", nullptr);
  EXPECT_FALSE(row.details);
}

}  // namespace
}  // namespace morvane
