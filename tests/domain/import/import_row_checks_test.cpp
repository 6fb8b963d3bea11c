/*
 * Runs small sheets through ImportRules::check and looks at the ImportRow made for each line below
 * the header. Result i belongs to sheet line i + 2, and its values, problems, bad fields and notes
 * are checked separately. An ImportContext stands for what the shop already has: tax rates, known
 * names and known codes. Several tests depend on rows affecting each other, because a later row of
 * the same product can add batches or serial numbers to the first one, and problems found there
 * are reported on both.
 */
#include <gtest/gtest.h>

#include "domain/import/import_rules.h"
#include "domain/tax/gstin.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;
using Rows = std::vector<ImportRules::Row>;
using Problems = std::vector<ImportProblem>;

// A sheet whose header cells are the field keys themselves, mapped one to one.
std::vector<ImportRow> checkSheet(ImportKind kind, const Rows& rows,
                                  const ImportContext& context = {}) {
  // Needs at least a header row, since front() on an empty sheet is undefined. Heading matching
  // plays no part in these tests, so a failure here points at the row checks.
  ImportRules::ColumnMap columns;
  for (std::size_t i = 0; i < rows.front().size(); ++i) {
    columns[static_cast<int>(i)] = rows.front()[i];
  }
  return ImportRules::check(kind, rows, columns, context);
}

std::vector<ImportRow> products(const Rows& rows, const ImportContext& context = {}) {
  return checkSheet(ImportKind::products, rows, context);
}
std::vector<ImportRow> parties(const Rows& rows, const ImportContext& context = {}) {
  return checkSheet(ImportKind::parties, rows, context);
}

// The keys come out in the order they were set, because ordered_json keeps insertion order. For
// the same reason, comparing two whole objects in these tests also compares the order of their
// keys.
std::vector<std::string> keysOf(const Json& values) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : values.items()) keys.push_back(key);
  return keys;
}

// The state has to be two characters: with the twelve fixed ones it makes 14, and the computed
// check digit is the 15th. This way a number that passes the check can be made for any state code.
std::string validGstin(const std::string& state) {
  const std::string first14 = state + "AAPFU0939F1Z";
  return first14 + Gstin::checkDigit(first14);
}

TEST(ImportProductRows, SetsEveryValueInOrderWithDefaultsForBlankCells) {
  ImportContext context;
  // Rates are looked up in basis points, so the cell "18%" is read as 1800 and finds tax-18.
  context.taxRateIds = {{1800, "tax-18"}};
  const auto rows = products(
      {
          {"name", "unit", "sale_price", "with_tax", "gst", "hsn", "barcode", "mrp", "stock"},
          {"  Basmati   Rice ", "KG", "₹1,250.50", "Excl.", "18%", "1006", "890123", "1300", "2.5"},
          {"Salt", "", "", "", "", "", "", "", ""},
      },
      context);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].row, 2);
  EXPECT_TRUE(rows[0].problems.empty());
  // Fields with no column in the sheet, such as brand, still appear as null. Amounts are in paise
  // and stock in thousandths, so 2.5 becomes 2500.
  EXPECT_EQ(rows[0].values, Json::parse(R"({"name":"Basmati Rice","unit":"kg",
      "sale_price_paise":125050,"price_includes_tax":false,"tax_rate_id":"tax-18",
      "hsn_sac":"1006","barcode":"890123","category":null,"brand":null,"mrp_paise":130000,
      "purchase_price_paise":null,"opening_stock_milli":2500,"low_stock_milli":null,
      "description":null})"));
  EXPECT_EQ(rows[1].row, 3);
  // A blank GST cell leaves the tax rate alone rather than clearing it.
  EXPECT_EQ(
      keysOf(rows[1].values),
      (std::vector<std::string>{"name", "unit", "sale_price_paise", "price_includes_tax", "hsn_sac",
                                "barcode", "category", "brand", "mrp_paise", "purchase_price_paise",
                                "opening_stock_milli", "low_stock_milli", "description"}));
  // A blank unit, price and tax cell fall back to pcs, zero and tax included, where other blank
  // cells give null.
  EXPECT_EQ(rows[1].values["unit"], "pcs");
  EXPECT_EQ(rows[1].values["sale_price_paise"], 0);
  EXPECT_EQ(rows[1].values["price_includes_tax"], true);
}

TEST(ImportProductRows, UnreadableCellsBecomeProblemsOnTheirRow) {
  ImportContext context;
  context.taxRateIds = {{500, "tax-5"}};
  context.canSetCost = false;
  const auto rows = products(
      {
          {"name", "with_tax", "gst", "sale_price", "purchase_price"},
          {"Soap", "maybe", "12", "abc", "40"},
          {"", "", "5", "", ""},
      },
      context);
  // Two cells can't be read, yet badNumber is listed once; badFields is what tells the cells
  // apart. The rate 12 reads well, but the shop has no such rate, so it gets its own problem.
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::badNumber, ImportProblem::unknownGst}));
  EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"with_tax", "gst", "sale_price"}));
  EXPECT_EQ(rows[0].values["price_includes_tax"], true);
  EXPECT_TRUE(rows[0].values.contains("tax_rate_id"));
  // An unknown rate is set to null, unlike a blank cell, which leaves the key out.
  EXPECT_TRUE(rows[0].values["tax_rate_id"].is_null());
  EXPECT_EQ(rows[0].values["sale_price_paise"], 0);
  // The cost 40 is readable but is dropped without a problem, because the context doesn't allow
  // setting costs.
  EXPECT_FALSE(rows[0].values.contains("purchase_price_paise"));
  EXPECT_EQ(rows[1].problems, (Problems{ImportProblem::noName}));
  // A row without a name is still read to the end, so its other values and problems are available.
  EXPECT_EQ(rows[1].values["tax_rate_id"], "tax-5");
}

// The paise parser accepts negative amounts, so the refusal has to come from the row check. The
// value falls back to 0, the same as for an unreadable price, and only the problem tells it from a
// real price of zero.
TEST(ImportProductRows, ANegativeSalePriceIsAProblemOfItsRow) {
  const auto rows = products({{"name", "sale_price"}, {"Oil", "-120"}, {"Ghee", "0"}});
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::badNumber}));
  EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"sale_price"}));
  EXPECT_EQ(rows[0].values["sale_price_paise"], 0);
  EXPECT_TRUE(rows[1].problems.empty()) << "a price of nothing is a price";
}

TEST(ImportProductRows, UnitLadderConvertsStockToTheSmallestUnit) {
  // One box is 12 pcs, and the smaller unit becomes the stock unit. Stock and low stock are given
  // in boxes and converted: 10 boxes are 10000 thousandths times 12, or 120000, and half a box is
  // 6000.
  const auto two = products({
      {"name", "base_unit", "secondary_unit", "secondary_rate", "stock", "low_stock"},
      {"Pens", "Box", "pcs", "12", "10", "0.5"},
  });
  EXPECT_TRUE(two[0].problems.empty());
  EXPECT_EQ(two[0].values["unit"], "pcs");
  EXPECT_EQ(two[0].values["base_unit"], "box");
  EXPECT_EQ(two[0].values["base_size_milli"], 12000);
  EXPECT_EQ(two[0].values["opening_stock_milli"], 120000);
  EXPECT_EQ(two[0].values["low_stock_milli"], 6000);

  // With three units the rates multiply: a box is 10 strips of 15 tabs, so its size is 150 tabs or
  // 150000 thousandths, and a strip is 15000. Two boxes of stock give 300000. The plain unit
  // column serves as the base unit when there is no base_unit column.
  const auto three = products({{"name", "unit", "secondary_unit", "secondary_rate", "granular_unit",
                                "granular_rate", "stock"},
                               {"Tablets", "box", "strip", "10", "tab", "15", "2"}});
  EXPECT_EQ(three[0].values["unit"], "tab");
  EXPECT_EQ(three[0].values["base_unit"], "box");
  EXPECT_EQ(three[0].values["base_size_milli"], 150000);
  EXPECT_EQ(three[0].values["mid_unit"], "strip");
  EXPECT_EQ(three[0].values["mid_size_milli"], 15000);
  EXPECT_EQ(three[0].values["opening_stock_milli"], 300000);

  // A base unit alone, or a granular unit without a secondary one, is the stock unit.
  const auto one = products({{"name", "unit", "base_unit", "granular_unit", "granular_rate"},
                             {"Rope", "m", "Roll", "cm", "100"}});
  EXPECT_EQ(one[0].values["unit"], "roll");
  EXPECT_FALSE(one[0].values.contains("base_unit"));
  EXPECT_FALSE(one[0].values.contains("mid_unit"));
}

// A rate of exactly 1 is refused, since the smaller unit would be no smaller. An unreadable rate
// counts as missing as well, which is why "abc" gives two problems but a single bad field. In the
// refused cases no ladder is set, so stock is not converted by a doubtful rate.
TEST(ImportProductRows, UnitRatesMustBeGivenAndAboveOne) {
  const struct {
    const char* rate;
    Problems problems;
  } cases[] = {
      {"1", {ImportProblem::badRate}},
      {"0.5", {ImportProblem::badRate}},
      {"1.5", {}},
      {"", {ImportProblem::unitWithoutRate}},
      {"abc", {ImportProblem::badNumber, ImportProblem::unitWithoutRate}},
  };
  for (const auto& c : cases) {
    const auto rows =
        products({{"name", "secondary_unit", "secondary_rate"}, {"Nails", "pcs", c.rate}});
    EXPECT_EQ(rows[0].problems, c.problems) << c.rate;
    if (!c.problems.empty()) {
      EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"secondary_rate"}));
      EXPECT_EQ(rows[0].values["unit"], "pcs");  // the base unit: no ladder was set
      EXPECT_FALSE(rows[0].values.contains("base_unit"));
    }
  }
  const auto granular =
      products({{"name", "secondary_unit", "secondary_rate", "granular_unit", "granular_rate"},
                {"Nails", "pack", "10", "pcs", ""}});
  EXPECT_EQ(granular[0].problems, (Problems{ImportProblem::unitWithoutRate}));
  // The blame falls on the rate that is missing; the valid secondary rate is not marked.
  EXPECT_EQ(granular[0].badFields, (std::set<std::string>{"granular_rate"}));
}

// Each cell is within its own limit, but the products are not: a billion times a billion, in
// thousandths, is 10^21, far beyond the 9.2 * 10^18 that a 64-bit integer holds. For Sand the unit
// size overflows and the granular rate is blamed. For Dust the size still fits and the stock
// conversion overflows, so the stock cell is blamed and its value is null.
TEST(ImportProductRows, HugeUnitSizesAreBadNumbersNotFailures) {
  const auto rows = products(
      {{"name", "secondary_unit", "secondary_rate", "granular_unit", "granular_rate", "stock"},
       {"Sand", "bag", "1000000000", "grain", "1000000000", "1"},
       {"Dust", "bag", "1000000000", "", "", "1000000000"}});
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::badNumber}));
  EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"granular_rate"}));
  EXPECT_EQ(rows[1].problems, (Problems{ImportProblem::badNumber}));
  EXPECT_EQ(rows[1].badFields, (std::set<std::string>{"stock"}));
  EXPECT_TRUE(rows[1].values["opening_stock_milli"].is_null());
}

TEST(ImportProductRows, ExtraRowAddsItsBatchToTheFirstRowOfTheName) {
  const auto rows = products({
      {"name", "secondary_unit", "secondary_rate", "batch", "expiry", "batch_stock", "batch_mrp"},
      {"Syrup", "bottle", "2", "B1", "3/27", "5", "120"},
      {"syrup", "", "", " B2 ", "", "", ""},
  });
  ASSERT_EQ(rows.size(), 2u);
  // The link is the sheet line of the first row, not its index in the results. The extra row keeps
  // just the name, in the first row's spelling; its batch has moved to that row.
  EXPECT_EQ(rows[1].partOfLine, 2);
  EXPECT_EQ(rows[1].values, Json({{"name", "Syrup"}}));
  EXPECT_TRUE(rows[0].problems.empty());
  EXPECT_EQ(rows[0].values["track_batches"], true);
  // Batch stock is converted by the unit ladder like other stock: 5 times 2 bottles is 10000
  // thousandths. The MRP is not divided by the rate. For B2, a blank quantity counts as 0, while a
  // blank expiry and MRP leave their keys out.
  EXPECT_EQ(rows[0].values["opening_batches"], Json::parse(R"([
      {"number":"B1","expiry_on":"2027-03-31","mrp_paise":12000,"qty_milli":10000},
      {"number":"B2","qty_milli":0}])"));
  EXPECT_FALSE(rows[0].partOfLine.has_value());
}

// Names are compared without regard to case or repeated spaces. A repeated product row that brings
// neither a batch nor serial numbers has nothing to add, so it is a duplicate and is not linked to
// the first row. Just the later row gets the problem.
TEST(ImportProductRows, RepeatedNamesWithoutBatchOrSerialsAreNamedTwice) {
  const auto same = products({{"name", "batch"}, {"Tea", ""}, {"TEA", ""}});
  EXPECT_EQ(same[1].problems, (Problems{ImportProblem::nameTwice}));
  EXPECT_EQ(same[1].badFields, (std::set<std::string>{"name"}));
  EXPECT_FALSE(same[1].partOfLine.has_value());

  const auto people = parties({{"name", "phone"}, {"Ravi Kumar", ""}, {"ravi  kumar", ""}});
  EXPECT_TRUE(people[0].problems.empty());
  EXPECT_EQ(people[1].problems, (Problems{ImportProblem::nameTwice}));
}

TEST(ImportProductRows, BadExpiryBuildsNoBatchAndStopsTheWholeProduct) {
  const auto rows = products({
      {"name", "batch", "expiry"},
      {"Drops", "B1", "next year"},
      {"Cream", "C1", "12/26"},
      {"Cream", "C2", "someday"},
  });
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::badExpiry}));
  EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"expiry"}));
  EXPECT_FALSE(rows[0].values.contains("opening_batches"));
  EXPECT_EQ(rows[2].partOfLine, 3);
  EXPECT_EQ(rows[2].problems, (Problems{ImportProblem::badExpiry}));
  EXPECT_EQ(rows[1].problems, (Problems{ImportProblem::badExpiry}));
  EXPECT_EQ(rows[1].values["opening_batches"].size(), 1u);
}

// A stock figure may stand beside serial numbers only if it equals their count, and a blank figure
// agrees with any count. Beside a batch a stock figure is refused, and stockAndSerials is the
// problem used for that case too. Batches and serial numbers can't be combined on one product.
TEST(ImportProductRows, StockMustAgreeWithBatchesAndSerialNumbers) {
  const struct {
    const char* stock;
    const char* batch;
    const char* serials;
    Problems problems;
  } cases[] = {
      {"3", "", "A1, A2, A3", {}}, {"2", "", "A1, A2, A3", {ImportProblem::stockAndSerials}},
      {"", "", "A1, A2, A3", {}},  {"5", "B1", "", {ImportProblem::stockAndSerials}},
      {"", "B1", "", {}},          {"", "B1", "A1", {ImportProblem::batchesAndSerials}},
  };
  for (const auto& c : cases) {
    const auto rows =
        products({{"name", "stock", "batch", "serials"}, {"Phone", c.stock, c.batch, c.serials}});
    EXPECT_EQ(rows[0].problems, c.problems) << c.stock << "/" << c.batch << "/" << c.serials;
  }
  // Serial numbers given over several rows of one product count together.
  const auto spread =
      products({{"name", "stock", "serials"}, {"Phone", "3", "A1"}, {"Phone", "", "A2\nA3"}});
  EXPECT_TRUE(spread[0].problems.empty());
  EXPECT_EQ(spread[0].values["opening_serials"], Json({"A1", "A2", "A3"}));
  EXPECT_EQ(spread[0].values["track_serials"], true);
  // A batch added by a later row also takes the stock figure's place.
  const auto batchLater =
      products({{"name", "stock", "batch"}, {"Oil", "4", ""}, {"Oil", "", "B1"}});
  // The conflict is reported on the row that holds the stock figure, although the batch came from
  // the row below it.
  EXPECT_EQ(batchLater[0].problems, (Problems{ImportProblem::stockAndSerials}));
  EXPECT_TRUE(batchLater[1].problems.empty());
}

// Numbers are compared in upper case and without inner spaces, so "s 1" on the second product
// repeats "s1" on the first. The later row gets the problem, but its list still holds both
// numbers. A number may have 40 characters; one of 41 is reported under the same problem as a
// repeat.
TEST(ImportProductRows, SerialNumbersAreUniqueAcrossTheWholeFile) {
  const std::string tooLong(41, 'X');
  const auto rows = products({
      {"name", "serials"},
      {"Phone A", "s1, S2"},
      {"Phone B", "S3, s 1"},
      {"Phone C", tooLong},
      {"Phone D", std::string(40, 'Y')},
  });
  EXPECT_TRUE(rows[0].problems.empty());
  EXPECT_EQ(rows[1].problems, (Problems{ImportProblem::serialTwice}));
  EXPECT_EQ(rows[1].badFields, (std::set<std::string>{"serials"}));
  EXPECT_EQ(rows[1].values["opening_serials"], Json({"S3", "S1"}));
  EXPECT_EQ(rows[2].problems, (Problems{ImportProblem::serialTwice}));
  EXPECT_TRUE(rows[3].problems.empty());
}

// The first row of a product settles whether it is tracked by batch or by serial number, and an
// extra row of the other sort is refused. Both orders are tried. The bad field is the one the
// extra row brought, batch for Watch and serials for Lamp, and the problem is repeated on the
// first row so that the product is stopped as a whole.
TEST(ImportProductRows, ExtraRowsMixingBatchesAndSerialsStopTheFirstRow) {
  const auto rows = products({
      {"name", "batch", "serials"},
      {"Watch", "", "W1"},
      {"Watch", "L1", ""},
      {"Lamp", "L1", ""},
      {"Lamp", "", "W2"},
  });
  EXPECT_EQ(rows[1].partOfLine, 2);
  EXPECT_EQ(rows[1].problems, (Problems{ImportProblem::batchesAndSerials}));
  EXPECT_EQ(rows[1].badFields, (std::set<std::string>{"batch"}));
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::batchesAndSerials}));
  EXPECT_EQ(rows[3].badFields, (std::set<std::string>{"serials"}));
  EXPECT_EQ(rows[2].problems, (Problems{ImportProblem::batchesAndSerials}));
  // The refused extra row added nothing to its product.
  EXPECT_FALSE(rows[2].values.contains("opening_serials"));
}

TEST(ImportProductRows, BadImeisAndExistingStockAreNotesOnly) {
  ImportContext context;
  // Keys in byName are lower case, so "Phone X" in the sheet matches this product.
  context.byName = {{"phone x", "p-1"}};
  const auto rows = products(
      {
          {"name", "serials"},
          {"Phone X", "490154203237519, 490154203237518"},
          {"Phone X", "490154203237527"},
      },
      context);
  EXPECT_TRUE(rows[0].problems.empty());
  EXPECT_EQ(rows[0].existingId, "p-1");
  // Notes don't stop a row, so problems stays empty. Two IMEIs fail their check digit, one of them
  // on the extra row, yet the note appears once on the first row, with both numbers collected in
  // badImeis. The second note is there because the product already exists in the shop.
  EXPECT_EQ(rows[0].notes,
            (std::vector<ImportNote>{ImportNote::badImei, ImportNote::existingStockLeftOut}));
  EXPECT_EQ(rows[0].badImeis, (std::vector<std::string>{"490154203237519", "490154203237527"}));
  EXPECT_FALSE(rows[0].values.contains("_bad_imeis"));
  EXPECT_EQ(rows[1].existingId, "p-1");
  EXPECT_TRUE(rows[1].notes.empty());
}

// Dal is found by name as p-dal, but its barcode belongs to p-rice, so the code is taken; the name
// still decides existingId. Within the file, the first row with a code keeps it and later ones are
// repeats, even when the first row has a problem of its own, as Dal does.
TEST(ImportProductRows, BarcodesAreCheckedAgainstTheFileAndTheShop) {
  ImportContext context;
  context.byName = {{"rice", "p-rice"}, {"dal", "p-dal"}};
  context.byCode = {{"111", "p-rice"}};
  const auto rows = products(
      {
          {"name", "barcode"},
          {"Dal", "111"},
          {"Poha", "222"},
          {"Upma", "222"},
          {"Brown Rice", "111"},
          {"Rice", "333"},
      },
      context);
  EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::barcodeTaken}));
  EXPECT_EQ(rows[0].badFields, (std::set<std::string>{"barcode"}));
  EXPECT_EQ(rows[0].existingId, "p-dal");
  EXPECT_TRUE(rows[1].problems.empty());
  EXPECT_EQ(rows[2].problems, (Problems{ImportProblem::barcodeTwice}));
  EXPECT_EQ(rows[3].problems, (Problems{ImportProblem::barcodeTwice}));  // met in row 2
  EXPECT_EQ(rows[4].existingId, "p-rice");

  // With an unknown name and a known barcode, the row is taken as the existing product under a new
  // name, not as a conflict.
  const auto renamed = products({{"name", "barcode"}, {"Brown Rice", "111"}}, context);
  EXPECT_TRUE(renamed[0].problems.empty());
  EXPECT_EQ(renamed[0].existingId, "p-rice");
}

TEST(ImportProductRows, VariantRowsAreNamedFromTheirParent) {
  const auto rows = products({
      {"name", "variant_of", "size", "colour"},
      {"", "Shirt", "M", "Red"},
      {"Kurta  Blue", "Kurta", "", "Blue"},
      {"Cap", "cap", "L", ""},
      {"", "Shirt", "", ""},
  });
  EXPECT_TRUE(rows[0].problems.empty());
  // A blank name is built from the parent, then size and colour joined by a slash. A name that is
  // given is kept, with its spacing tidied.
  EXPECT_EQ(rows[0].values["name"], "Shirt M / Red");
  EXPECT_EQ(rows[0].values["_variant_of"], "Shirt");
  EXPECT_EQ(rows[0].values["variant_1"], "M");
  EXPECT_EQ(rows[0].values["variant_2"], "Red");
  EXPECT_EQ(rows[1].values["name"], "Kurta Blue");
  // An option left blank on a variant is stored as null, so the colour stays in variant_2 and does
  // not move up.
  EXPECT_TRUE(rows[1].values["variant_1"].is_null());
  // A product that names itself as its parent, ignoring case, is treated as an ordinary product.
  EXPECT_FALSE(rows[2].values.contains("_variant_of"));
  // A parent alone is not enough to build a name: without size or colour, the variant couldn't be
  // told from the parent.
  EXPECT_EQ(rows[3].problems, (Problems{ImportProblem::noName}));
}

TEST(ImportPartyRows, SetsEveryValueInOrder) {
  ImportContext context;
  // For parties the code is the phone number in its ten-digit form, so the cell must be normalised
  // before the lookup.
  context.byCode = {{"9876543210", "party-9"}};
  const std::string gstin = validGstin("27");
  const auto rows = parties(
      {
          {"name", "type", "phone", "gstin", "state", "address", "shipping_address", "gst_address",
           "pincode", "category", "you_get", "you_give", "credit_limit"},
          {"Asha Traders", "Supplier", "+91 98765 43210",
           gstin.substr(0, 5) + " " + gstin.substr(5), "", "Pune", "", "MIDC", "411 001",
           "Wholesale", "500", "200", "1,00,000"},
          {"Bina", "Both", "", "", "", "", "", "", "", "", "", "", ""},
      },
      context);
  EXPECT_TRUE(rows[0].problems.empty());
  EXPECT_EQ(rows[0].existingId, "party-9");
  // The blank state is filled from the first two digits of the GSTIN. The opening balance is what
  // you get less what you give: 500 - 200 is 300 rupees, or 30000 paise. A blank shipping address
  // leaves no key.
  EXPECT_EQ(rows[0].values, Json({{"name", "Asha Traders"},
                                  {"type", "supplier"},
                                  {"phone", "9876543210"},
                                  {"gstin", gstin},
                                  {"state_code", "27"},
                                  {"address", "Pune"},
                                  {"gst_address", "MIDC"},
                                  {"pincode", "411001"},
                                  {"category", "Wholesale"},
                                  {"opening_paise", 30000},
                                  {"credit_limit_paise", 10000000}}));
  // Blank cells are handled in two ways: GSTIN, state, address and category become null, while
  // phone, pincode, credit limit and the other two addresses are left out.
  EXPECT_EQ(rows[1].values, Json::parse(R"({"name":"Bina","type":"both","gstin":null,
      "state_code":null,"address":null,"category":null,"opening_paise":0})"));
}

// When the GSTIN and a readable state disagree, the GSTIN is marked and not the state. An
// unreadable state is marked itself, with or without a GSTIN beside it. Replacing the last
// character with 0 breaks just the check digit. A pincode needs six digits and can't start with 0.
TEST(ImportPartyRows, GstinStatePhoneAndPinProblems) {
  const std::string gstin27 = validGstin("27");
  const struct {
    std::string gstin, state, phone, pincode;
    Problems problems;
    std::set<std::string> badFields;
  } cases[] = {
      {gstin27, "Gujarat", "", "", {ImportProblem::gstinState}, {"gstin"}},
      {gstin27, "27", "", "", {}, {}},
      {gstin27.substr(0, 14) + "0", "", "", "", {ImportProblem::badGstin}, {"gstin"}},
      {"", "Atlantis", "", "", {ImportProblem::unknownState}, {"state"}},
      {gstin27, "Atlantis", "", "", {ImportProblem::unknownState}, {"state"}},
      {"", "", "12345", "", {ImportProblem::badPhone}, {"phone"}},
      {"", "", "", "011001", {ImportProblem::badPincode}, {"pincode"}},
      {"", "", "", "41100", {ImportProblem::badPincode}, {"pincode"}},
  };
  for (const auto& c : cases) {
    const auto rows = parties({{"name", "gstin", "state", "phone", "pincode"},
                               {"P", c.gstin, c.state, c.phone, c.pincode}});
    SCOPED_TRACE(c.gstin + "/" + c.state + "/" + c.phone + "/" + c.pincode);
    EXPECT_EQ(rows[0].problems, c.problems);
    EXPECT_EQ(rows[0].badFields, c.badFields);
  }
  // A GSTIN fills in a state that could not be read.
  const auto filled = parties({{"name", "gstin", "state"}, {"P", gstin27, "Atlantis"}});
  // The value is filled in although the row still carries unknownState, so the problem must not be
  // judged from the value.
  EXPECT_EQ(filled[0].values["state_code"], "27");
}

// The limit is inclusive: 100000000 rupees passes and one paisa more does not. A refused limit
// leaves its key out and does not store null, and zero is a real limit, not a blank.
TEST(ImportPartyRows, CreditLimitUpToTenCrore) {
  const struct {
    const char* limit;
    bool accepted;
  } cases[] = {{"100000000", true}, {"100000000.01", false}, {"-1", false}, {"0", true}};
  for (const auto& c : cases) {
    const auto rows = parties({{"name", "credit_limit"}, {"P", c.limit}});
    EXPECT_EQ(rows[0].values.contains("credit_limit_paise"), c.accepted) << c.limit;
    EXPECT_EQ(rows[0].problems.empty(), c.accepted) << c.limit;
    if (!c.accepted) {
      EXPECT_EQ(rows[0].problems, (Problems{ImportProblem::badNumber}));
    }
  }
}

TEST(ImportRowChecks, ShortRowsUnmappedColumnsAndLaterDuplicatesOfAKey) {
  // The headings here are not field keys, which shows that check goes by the column map and not by
  // the header text. Tea has a single cell, so its missing price cells count as blank and give 0.
  // Two columns share one key for Milk, and the later one wins: 12 gives 1200.
  const Rows sheet = {{"Item", "Price", "Price again"}, {"Tea"}, {"Milk", "10", "12"}};
  const ImportRules::ColumnMap columns = {{0, "name"}, {1, "sale_price"}, {2, "sale_price"}};
  const auto rows = ImportRules::check(ImportKind::products, sheet, columns, {});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].problems.empty());
  EXPECT_EQ(rows[0].values["sale_price_paise"], 0);
  EXPECT_EQ(rows[1].values["sale_price_paise"], 1200);
  // A sheet with only a header is valid input and gives an empty result.
  EXPECT_TRUE(ImportRules::check(ImportKind::parties, {{"Name"}}, {{0, "name"}}, {}).empty());
}

TEST(ImportRowChecks, HostileCellsInEveryFieldNeverEscapeAsFailures) {
  // The cells aim at the edges of number, date and text reading: values at or over the limits,
  // exponents too large to hold, bytes that aren't UTF-8, digits of another script, and a date
  // that doesn't exist.
  const std::vector<std::string> hostile = {"1e308",
                                            "-1000000000",
                                            "1000000000",
                                            "99999999999",
                                            "NaN",
                                            "\xff\xfe",
                                            "९९",
                                            "31/02/2026",
                                            "+",
                                            "0.0000000000000000000001",
                                            "1e-999999999999999999999",
                                            ",,,",
                                            std::string(200, '9')};
  for (const ImportKind kind : {ImportKind::products, ImportKind::parties}) {
    Rows sheet(1);
    ImportRules::ColumnMap columns;
    for (const ImportField& field : ImportRules::fields(kind)) {
      // The index is the header's size before the key is added on the next line, so these two
      // steps can't be swapped.
      columns[static_cast<int>(sheet[0].size())] = std::string(field.key);
      sheet[0].emplace_back(field.key);
    }
    for (const std::string& cell : hostile) {
      // Builds a row with the same cell repeated once per column, so each field of the kind meets
      // it.
      sheet.emplace_back(sheet[0].size(), cell);
      sheet.emplace_back(sheet[0].size(), cell);  // again, as an extra or repeated row
    }
    std::vector<ImportRow> rows;
    EXPECT_NO_THROW(rows = ImportRules::check(kind, sheet, columns, {}));
    // Bad rows are reported and not dropped: 13 cells used twice give 26 rows below the header,
    // and 26 results must come back.
    EXPECT_EQ(rows.size(), sheet.size() - 1);
  }
}

}  // namespace
}  // namespace morvane
