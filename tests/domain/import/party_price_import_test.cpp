/*
 * Checks how rows of sheet text become party prices with ids and exact paise. The tests of read
 * pass it the rows, the known parties and products and an optional fixed party id. It gives
 * nothing at all when a needed column is missing, and otherwise two lists: accepted prices and
 * problems by row number. The spacing and barcodes in the shared kParties and kProducts matter to
 * the results.
 */
#include "domain/import/party_price_import.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

using Rows = std::vector<std::vector<std::string>>;
using Problems = std::vector<std::pair<int, PriceRowProblem>>;

// The double space in "Bina  Stores" is deliberate: sheet rows write it with one space and must
// still match.
const std::vector<PartyPriceImport::Party> kParties = {{"c-1", "Asha Traders"},
                                                       {"c-2", "Bina  Stores"}};
// Barcodes cover three cases: absent, blank, and padded with spaces, where a cell "5550" must
// still find p-4.
const std::vector<PartyPriceImport::Product> kProducts = {
    {"p-1", "Basmati Rice", "8901"},
    {"p-2", "Tea", std::nullopt},
    {"p-3", "8901", "  "},  // named like another product's barcode
    {"p-4", "Sugar", " 5550 "},
};

// A single decimal digit counts tens of paise, so "₹1,250.5" is 1250 * 100 + 50 = 125050. Twelve
// whole digits are accepted and thirteen refused, and a third decimal is refused rather than
// rounded.
TEST(PartyPriceImport, ReadsPricesExactly) {
  const struct {
    const char* cell;
    std::optional<std::int64_t> paise;
  } cases[] = {
      {"₹1,250.5", 125050},
      {"Rs. 99", 9900},
      {"INR 1,00,000.05", 10000005},
      {"rs99.9", 9990},
      {"0", 0},
      {"999999999999.99", 99999999999999},
      {"120.505", std::nullopt},
      {"-5", std::nullopt},
      {"1e3", std::nullopt},
      {"1000000000000", std::nullopt},
      {"12.", std::nullopt},
      {".5", std::nullopt},
      {"+5", std::nullopt},
      {"five", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PartyPriceImport::amountPaise(c.cell), c.paise) << c.cell;
}

// Row numbers count from 1 with the header as row 1, so "Nobody" is row 4. The blank row 9 is
// skipped without a problem but still counted, which puts the repeated pair at row 10.
TEST(PartyPriceImport, ResolvesPartiesAndProductsAndReportsEachRowOnce) {
  const auto sheet = PartyPriceImport::read(
      {
          {" Customer  Name ", "Item", "Rate"},
          {"asha traders", "basmati   rice", "₹1,250.5"},
          {"Bina Stores", "8901", ""},  // a product named 8901 wins over the barcode
          {"Nobody", "Tea", "10"},
          {"", "Tea", "10"},
          {"Asha Traders", "", "10"},
          {"Asha Traders", "Coffee", "10"},
          {"Asha Traders", "Tea", "-5"},
          {"", "", "  "},
          {"ASHA TRADERS", "Basmati Rice", "99"},
          {"Bina Stores", "5550", "40"},
      },
      kParties, std::nullopt, kProducts);
  ASSERT_TRUE(sheet.has_value());
  // An empty price cell is kept as an entry without a price, not reported as bad. For a repeated
  // pair the first price, 125050, stands.
  EXPECT_EQ(sheet->prices,
            (std::vector<SheetPartyPrice>{
                {"c-1", "p-1", 125050}, {"c-2", "p-3", std::nullopt}, {"c-2", "p-4", 4000}}));
  EXPECT_EQ(sheet->problems, (Problems{{4, PriceRowProblem::unknownCustomer},
                                       {5, PriceRowProblem::noCustomer},
                                       {6, PriceRowProblem::noProduct},
                                       {7, PriceRowProblem::unknownProduct},
                                       {8, PriceRowProblem::badPrice},
                                       {10, PriceRowProblem::repeated}}));
}

TEST(PartyPriceImport, AFixedPartyStandsInForTheMissingColumnOrCell) {
  const Rows productAndPrice = {{"Product", "Price"}, {"Tea", "10"}, {"Basmati Rice", "20"}};
  // "c-9" is not in kParties, yet it is accepted: a fixed id is used as given, without a lookup.
  const auto forOne = PartyPriceImport::read(productAndPrice, kParties, "c-9", kProducts);
  ASSERT_TRUE(forOne.has_value());
  EXPECT_EQ(forOne->prices,
            (std::vector<SheetPartyPrice>{{"c-9", "p-2", 1000}, {"c-9", "p-1", 2000}}));
  EXPECT_TRUE(forOne->problems.empty());

  // A party cell still names the party, and naming nobody is refused.
  const auto named = PartyPriceImport::read(
      {{"Party", "Product", "Price"}, {"Someone", "Tea", "1"}, {"", "Tea", "2"}}, kParties, "c-1",
      kProducts);
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->problems, (Problems{{2, PriceRowProblem::unknownCustomer}}));
  EXPECT_EQ(named->prices, (std::vector<SheetPartyPrice>{{"c-1", "p-2", 200}}));
}

TEST(PartyPriceImport, GivesNothingWithoutTheNeededColumns) {
  const Rows cases[] = {
      {},
      {{"Product", "Price"}, {"Tea", "10"}},  // no party column and no fixed party
      {{"Customer", "Price"}, {"Asha Traders", "10"}},
      {{"Customer", "Product"}, {"Asha Traders", "Tea"}},
      {{"Customer", "Product", "Party Price (₹)"}, {"Asha Traders", "Tea", "10"}},
  };
  for (const auto& rows : cases) {
    EXPECT_EQ(PartyPriceImport::read(rows, kParties, std::nullopt, kProducts), std::nullopt);
  }
}

}  // namespace
}  // namespace morvane
