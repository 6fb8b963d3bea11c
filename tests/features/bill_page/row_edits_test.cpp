// What typing into a bill row's cells changes: quantities in a shown unit and for a
// container, the two discount boxes, the amount, the GST list and the detail boxes.
#include "features/bill_page/row_edits.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// The texts are looked up once and live until the program ends, so the returned reference stays
// valid in every test.
const AppLocalizations& en() {
  static const AppLocalizations texts = lookupAppLocalizations("en");
  return texts;
}

// The id doubles as the name, which keeps products apart in tests that use several.
ItemStock product(const std::string& id, std::int64_t salePaise = 10000) {
  ItemStock s;
  s.item.id = id;
  s.item.name = id;
  s.item.unit = "pcs";
  s.item.kind = "product";
  s.item.salePricePaise = salePaise;
  return s;
}

// Marks the price as typed, so the row's own price is the base for the discounts and amounts
// worked out from it.
BillRow priced(std::int64_t qtyMilli, std::int64_t pricePaise) {
  BillRow row(product("tea"));
  row.qtyMilli = qtyMilli;
  row.pricePaise = pricePaise;
  row.priceSet = true;
  return row;
}

TEST(RowEdits, AQuantityShownInGramsIsStoredInTheRowsUnit) {
  BillDraft bill(false, "sale", 1);
  BillRow row = priced(1000, 10000);
  row.shownUnit = "g";
  // A thousand shown units make one unit of the row. Typing 500 gives 500 / 1000 of a unit, stored
  // as 500 thousandths, and 2.5 gives 2.5 thousandths, stored as 3.
  row.shownPer = 1000;
  RowEdits::quantity(bill, row, "500", {});
  EXPECT_EQ(row.qtyMilli, 500);
  RowEdits::quantity(bill, row, "2.5", {});
  EXPECT_EQ(row.qtyMilli, 3) << "to the nearest thousandth";
  RowEdits::quantity(bill, row, "abc", {});
  // Text that is no number sets the quantity to 0 instead of keeping the former 3.
  EXPECT_EQ(row.qtyMilli, 0);
}

TEST(RowEdits, AProductsQuantityGoesToItsContainerRowsInTheMainUnit) {
  BillDraft bill(false, "sale", 1);
  auto drink = product("drink");
  drink.item.containerItemId = "crate";
  // Both container rows hold the same product and differ only in unit size, so the size alone
  // decides which of them follows the drink.
  bill.rows = {std::make_shared<BillRow>(drink), std::make_shared<BillRow>(product("crate")),
               std::make_shared<BillRow>(product("crate"))};
  bill.rows[2]->unitSizeMilli = 12000;
  bill.rows[2]->qtyMilli = 1000;
  RowEdits::quantity(bill, *bill.rows[0], "24", {});
  EXPECT_EQ(bill.rows[1]->qtyMilli, 24000);
  EXPECT_EQ(bill.rows[1]->qtyCell, "24");
  EXPECT_EQ(bill.rows[2]->qtyMilli, 1000) << "a container row in another unit stays";
}

TEST(RowEdits, EachDiscountBoxRewritesTheOther) {
  struct Case {
    bool percent;
    const char* typed;
    std::optional<LineDiscount> discount;
    const char* other;
  };
  // The line is worth 2 x 100.00 = 200.00, so 12.5 percent is 25.00 and the other way round. A
  // percent above 100 is cut to 10000 basis points, which takes off the whole 200. Zero or an
  // empty box removes the discount.
  const Case cases[] = {{true, "12.5", LineDiscount{true, 1250}, "25"},
                        {true, "150", LineDiscount{true, 10000}, "200"},
                        {true, "0", std::nullopt, ""},
                        {false, "25", LineDiscount{false, 2500}, "12.5"},
                        {false, "0", std::nullopt, "0"},
                        {false, "", std::nullopt, ""}};
  for (const auto& k : cases) {
    BillRow row = priced(2000, 10000);
    // An old discount of 1.00 is put on first, so the cases that expect none prove that it was
    // removed.
    row.discount = LineDiscount{false, 100};
    if (k.percent) {
      RowEdits::discountPercent(row, k.typed);
      EXPECT_EQ(row.discountCell, k.other) << k.typed;
    } else {
      RowEdits::discountAmount(row, k.typed);
      EXPECT_EQ(row.discountPctCell, k.other) << k.typed;
    }
    EXPECT_EQ(row.discount, k.discount) << k.typed;
    // Holds for the emptied boxes too: having no discount is then the person's choice and counts
    // as typed.
    EXPECT_TRUE(row.discountSet);
  }
}

TEST(RowEdits, AnAmountSetsThePriceThatMakesTheLineComeToIt) {
  BillRow row = priced(1000, 20000);
  row.taxRateBp = 1800;
  // The last argument is the line's present total: 200.00 plus 18 percent is 236.00. The price is
  // scaled by 295 / 236 = 1.25, from 200.00 to 250.00.
  ASSERT_TRUE(RowEdits::amount(row, "295", 23600));
  EXPECT_EQ(row.pricePaise, 25000);
  EXPECT_EQ(row.priceCell, "250");
  // An unreadable amount is reported by the result, and the price set before stays.
  EXPECT_FALSE(RowEdits::amount(row, "x", 29500));
  EXPECT_EQ(row.pricePaise, 25000);
  LineResult line;
  line.totalPaise = 29500;
  EXPECT_EQ(RowEdits::amountText(line), "295");
  // A line with no result shows an empty box, not a zero.
  EXPECT_EQ(RowEdits::amountText(std::nullopt), "");
}

TEST(RowEdits, APurchaseOffersTheUsualRatesBesideTheShopsOwn) {
  TaxRate gst18;
  gst18.label = "GST 18%";
  gst18.rateBp = 1800;
  gst18.isActive = true;
  // The copy keeps the label GST 18% but is inactive at 7 percent, so a label wrongly taken from
  // it would show up below.
  TaxRate off = gst18;
  off.rateBp = 700;
  off.isActive = false;
  const std::vector<TaxRate> rates{gst18, off};
  std::vector<std::int64_t> purchase;
  for (const auto& o : RowEdits::gstOptions(en(), rates, true, 0)) purchase.push_back(o.rateBp);
  // Zero comes first, then the shop's active rates, then the usual ones. 1800 is not repeated
  // among them, and the inactive 700 is left out.
  EXPECT_EQ(purchase, (std::vector<std::int64_t>{0, 1800, 25, 300, 500, 1200, 2800, 4000}));
  // The row already has 7 percent. That rate is added at the end although the shop has switched it
  // off, since the list could not show the row's value otherwise.
  const auto sale = RowEdits::gstOptions(en(), rates, false, 700);
  ASSERT_EQ(sale.size(), 3u);
  EXPECT_EQ(sale[0], (RowEdits::GstOption{0, "0%", "No GST"}));
  EXPECT_EQ(sale[1], (RowEdits::GstOption{1800, "18%", "GST 18%"}));
  EXPECT_EQ(sale[2], (RowEdits::GstOption{700, "7%", "7%"})) << "the row's own rate";
}

TEST(RowEdits, MonthBoxesStoreADayAndAWrongMonthRemovesIt) {
  BillRow row = priced(1000, 1000);
  RowEdits::setDetail(row, "expiry", "3/25", {});
  // An expiry month lasts to its end, so March 2025 is stored as the 31st. The box turns it back
  // into month and year.
  EXPECT_EQ(row.details->at("expiry_on"), "2025-03-31");
  EXPECT_EQ(RowEdits::detailText(row, "expiry", {}), "03/25");
  RowEdits::setDetail(row, "expiry", "13/25", {});
  // The expiry was the only detail, and when the last one goes the whole object goes with it.
  EXPECT_EQ(row.details, std::nullopt) << "the stored expiry is removed";
  EXPECT_EQ(RowEdits::detailCheck(en(), "expiry", "13/25"), "MM/YY");
  // A dash and a four-digit year are read as well. The same month gives the last day for the
  // expiry and the first day for the manufacturing date.
  RowEdits::setDetail(row, "expiry", "03-2026", {});
  RowEdits::setDetail(row, "mfg", "03-2026", {});
  EXPECT_EQ(row.details->at("expiry_on"), "2026-03-31");
  EXPECT_EQ(row.details->at("mfg_on"), "2026-03-01");
  EXPECT_EQ(RowEdits::detailCheck(en(), "mrp", "12.345"), "Enter an amount like 120 or 120.50");
  RowEdits::setDetail(row, "mrp", "120.5", {});
  EXPECT_EQ(RowEdits::detailText(row, "mrp", {}), "120.5");
  RowEdits::setDetail(row, "hsn", " 1006 ", {});
  // This box writes to a field of the row itself and not into the details, and it trims the text.
  EXPECT_EQ(row.hsnSac, "1006");
}

TEST(RowEdits, CustomFieldsStayInSlotOrder) {
  // The second slot has no name. field_3 still means the third slot, so the numbers do not close
  // up over the gap.
  const FieldNames names{std::string("Colour"), std::nullopt, std::string("Size")};
  BillRow row = priced(1000, 1000);
  // Old is not among the present names, as after a field was renamed. Its value must survive edits
  // to the other fields.
  row.setDetail("fields", nlohmann::ordered_json::array({{{"name", "Old"}, {"value", "x"}}}));
  // Size is typed before Colour, so the order checked below can come only from the slots and not
  // from the typing.
  RowEdits::setDetail(row, "field_3", "XL", names);
  RowEdits::setDetail(row, "field_1", "Red", names);
  EXPECT_EQ(row.details->at("fields").dump(),
            R"([{"name":"Old","value":"x"},{"name":"Colour","value":"Red"},)"
            R"({"name":"Size","value":"XL"}])");
  EXPECT_EQ(RowEdits::detailText(row, "field_3", names), "XL");
  // An empty value removes the entry, and this works for a name without a slot too. Once the list
  // is empty no details remain.
  RowEdits::setField(row, names, "Old", "");
  RowEdits::setField(row, names, "Colour", "");
  RowEdits::setField(row, names, "Size", "");
  EXPECT_EQ(row.details, std::nullopt);
}

}  // namespace
}  // namespace morvane
