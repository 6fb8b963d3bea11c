// Importing own prices from a sheet without widgets: the same rows from a workbook that
// openpyxl wrote and from a CSV, the customer the rows fall back to, the preview's counts
// and listed problems, files that are no sheet, and the entries a save writes.
#include "features/items/party_price_import_flow.h"

#include <gtest/gtest.h>

#include "data/import/sheet_test_tools.h"

namespace morvane {
namespace {

// Takes sheets through the steps of PartyPriceImportFlow: read matches rows against the customers
// and products given to the constructor, preview counts the outcome and words the problems, and
// entries lists the prices to write in paise. An empty result from read means the file cannot be
// used at all, while a bad row is recorded as a problem inside a usable sheet. CSV input is built
// from text and workbooks by a Python script, so these tests need a Python that has openpyxl.
Item product(const char* id, const char* name, bool includesTax, const char* barcode = nullptr) {
  Item item;
  item.id = id;
  item.name = name;
  item.unit = "kg";
  item.priceIncludesTax = includesTax;
  if (barcode) item.barcode = barcode;
  return item;
}

Party customer(const char* id, const char* name) {
  Party party;
  party.id = id;
  party.name = name;
  return party;
}

const std::vector<Party> kCustomers = {customer("ravi", "Ravi"), customer("meena", "Meena")};
// One product has tax in its price and the other has not, which shows that an entry takes this
// flag from its own product.
const std::vector<Item> kProducts = {product("tea", "Tea", true, "8901"),
                                     product("dal", "Dal", false)};

// The name travels with the bytes because read also judges a file by its extension.
struct File {
  std::vector<std::uint8_t> bytes;
  std::string name;
};

File csv(const std::string& text) { return {{text.begin(), text.end()}, "prices.csv"}; }

// The workbook openpyxl writes from rows given as JSON.
File workbook(const std::string& rowsJson) {
  morvane::testing::TempDir dir;
  const auto path = dir.path() / "prices.xlsx";
  // The path and the JSON are quoted for the shell, as the JSON holds quotes, brackets and spaces
  // of its own.
  const auto run = morvane::testing::runCommand(
      std::string(MORVANE_PYTHON3) + " " +
      morvane::testing::shellQuoted(std::string(MORVANE_SOURCE_DIR) +
                                    "/tests/features/items/fixtures/write_sheet.py") +
      " " + morvane::testing::shellQuoted(path.string()) + " " +
      morvane::testing::shellQuoted(rowsJson));
  // An ASSERT would not compile here: it returns without a value, and this function has to return
  // a File.
  EXPECT_EQ(run.status, 0) << "openpyxl could not write the workbook";
  return {morvane::testing::readFile(path), "prices.xlsx"};
}

TEST(PartyPriceImportFlow, ProductAndPriceColumnsSetTheChosenCustomersPricesOnly) {
  const std::vector<std::pair<const char*, File>> files = {
      {"openpyxl",
       workbook(R"([["Product", "दाम"], ["Tea", 105], ["8901", null], ["Dal", 80.5]])")},
      {"csv", csv("Product,दाम\r\nTea,105\r\n8901,\r\nDal,\"Rs. 80.50\"\r\n")}};
  // Neither file has a customer column. This flow has a customer to fall back to, while the next
  // has none and must refuse the same files.
  const PartyPriceImportFlow byCustomer(kCustomers, kProducts, std::string("ravi"));
  const PartyPriceImportFlow byProduct(kCustomers, kProducts, std::nullopt);
  for (const auto& [kind, file] : files) {
    const auto sheet = byCustomer.read(file.bytes, file.name);
    ASSERT_TRUE(sheet) << kind;
    // The barcode row names Tea again: its price is not taken twice.
    EXPECT_EQ(
        byCustomer.entries(*sheet),
        (std::vector<PartyPriceEntry>{{"ravi", "tea", 10500, true}, {"ravi", "dal", 8050, false}}))
        << kind;
    // The heading is row 1, so 3 is the barcode row. Its blank price would otherwise remove the
    // price that row 2 has just set.
    EXPECT_EQ(sheet->problems,
              (std::vector<std::pair<int, PriceRowProblem>>{{3, PriceRowProblem::repeated}}))
        << kind;
    EXPECT_FALSE(byProduct.read(file.bytes, file.name)) << kind;
  }
}

TEST(PartyPriceImportFlow, PreviewCountsPricesAndCustomersAndListsTheFirstTwentyProblems) {
  const AppLocalizations t = lookupAppLocalizations("en");
  // Row 2 sets a price, row 3 leaves it blank and row 4 has a decimal too many. The loop adds rows
  // 5 to 28 for an unknown customer, making 25 problems, of which rows 4 to 23 are listed.
  std::string text = "Customer,Product,Price\nRavi,Tea,120\nMeena,Tea,\nRavi,Dal,12.345\n";
  for (int i = 0; i < 24; ++i) text += "Gopal,Tea,1\n";
  const PartyPriceImportFlow flow(kCustomers, kProducts, std::nullopt);
  const auto sheet = flow.read(csv(text).bytes, "prices.csv");
  ASSERT_TRUE(sheet);
  const auto preview = PartyPriceImportFlow::preview(*sheet, t);
  EXPECT_EQ(preview.found, "2 prices for 2 customers");
  EXPECT_TRUE(preview.maySave);
  EXPECT_EQ(preview.skipped, "25 rows not taken");
  ASSERT_EQ(preview.problems.size(), 20u);
  EXPECT_EQ(preview.problems.front(), "Row 4: Enter an amount like 120 or 120.50");
  EXPECT_EQ(preview.problems[1], "Row 5: customer not found");
  EXPECT_EQ(preview.problems.back(), "Row 23: customer not found");
  // An empty price cell removes the own price and counts among the prices.
  EXPECT_EQ(flow.entries(*sheet)[1], (PartyPriceEntry{"meena", "tea", std::nullopt, true}));

  // Headings alone still make a readable sheet, so read succeeds and the preview is what blocks
  // the save.
  const auto headerOnly = flow.read(csv("Customer,Product,Price\n").bytes, "prices.csv");
  ASSERT_TRUE(headerOnly);
  const auto empty = PartyPriceImportFlow::preview(*headerOnly, t);
  EXPECT_EQ(empty.found, "0 prices for 0 customers");
  EXPECT_FALSE(empty.maySave);
  EXPECT_TRUE(empty.skipped.empty());
}

TEST(PartyPriceImportFlow, FilesThatAreNoSheetCountAsSheetsWithoutTheColumns) {
  const PartyPriceImportFlow flow(kCustomers, kProducts, std::string("ravi"));
  const File good = workbook(R"([["Product", "Price"], ["Tea", 1]])");
  // In order: CSV text named as a workbook, a workbook with the older extension, a CSV with no
  // headings, and half a workbook, which lacks the directory that a zip keeps at its end.
  const std::vector<File> files = {
      {morvane::testing::bytesOf("Product,Price\nTea,1\n"), "x.xlsx"},  // no zip
      {good.bytes, "old.xls"},
      {morvane::testing::bytesOf(" , \n\n"), "blank.csv"},
      {{good.bytes.begin(), good.bytes.begin() + good.bytes.size() / 2}, "cut.xlsx"}};
  // Proves the workbook readable under its own name, so the refusals of its bytes below come from
  // the extension or the cut.
  ASSERT_TRUE(flow.read(good.bytes, good.name));
  for (const auto& file : files) EXPECT_FALSE(flow.read(file.bytes, file.name)) << file.name;
}

}  // namespace
}  // namespace morvane
