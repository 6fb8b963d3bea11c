/*
 * Covers the text and number rules behind product variants and bulk edits. The variant cases go
 * from a comma-separated text to clean values, then to pairs of values and the names built from
 * them. The bulk edit cases collect pending changes by product and column and turn them into one
 * JSON update per product. The last two check how a typed percentage is read and applied to a
 * price.
 */
#include <gtest/gtest.h>

#include "domain/products/bulk_edits.h"
#include "domain/products/variants.h"

namespace morvane {
namespace {

using Json = nlohmann::ordered_json;

TEST(Variants, ValuesAreTrimmedShortAndUniqueIgnoringCase) {
  // The first spelling wins, so red is dropped as a repeat of Red, and the blanks between commas
  // vanish.
  EXPECT_EQ(Variants::values(" Red, red ,Blue,, "), (std::vector<std::string>{"Red", "Blue"}));
  // Nothing longer than 30 characters comes out. The second value has 31, and its first 30 repeat
  // the value before it.
  const std::string thirty(30, 'x');
  EXPECT_EQ(Variants::values(thirty + "," + thirty + "y,S"),
            (std::vector<std::string>{thirty, "S"}));
  // Ignoring case reaches beyond ASCII, so É and é are the same letter; Devanagari has no case and
  // passes unchanged.
  EXPECT_EQ(Variants::values("Éclair, éclair, लाल"), (std::vector<std::string>{"Éclair", "लाल"}));
  EXPECT_TRUE(Variants::values(" , ,").empty());
}

TEST(Variants, CombinationsLabelsAndNames) {
  using Pairs = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // The first list varies slowest, so both colours of S come before M. With an empty second list
  // each value stands once without a partner, instead of the product being empty.
  EXPECT_EQ(Variants::combinations({"S", "M"}, {"Red", "Blue"}),
            (Pairs{{"S", "Red"}, {"S", "Blue"}, {"M", "Red"}, {"M", "Blue"}}));
  EXPECT_EQ(Variants::combinations({"S", "M"}, {}),
            (Pairs{{"S", std::nullopt}, {"M", std::nullopt}}));
  EXPECT_EQ(Variants::label("M", "Red"), "M / Red");
  EXPECT_EQ(Variants::label("M", std::nullopt), "M");
  EXPECT_EQ(Variants::label("", "Red"), "Red");
  EXPECT_EQ(Variants::label(std::nullopt, std::nullopt), "");
  EXPECT_EQ(Variants::name("Shirt", "M", "Red"), "Shirt M / Red");
}

TEST(BulkEdits, SettingTheCurrentValueDropsTheChange) {
  BulkEdits edits;
  // The last two arguments are the new value and the current one; a change is kept only while they
  // differ.
  edits.set("p1", "sale_price_paise", 1200, 1000);
  edits.set("p1", "name", "Tea", "Chai");
  edits.set("p2", "mrp_paise", nullptr, 500);
  // Products are counted, not changes: p1 has two and p2 has one.
  EXPECT_EQ(edits.count(), 2u);
  EXPECT_TRUE(edits.changed("p2", "mrp_paise"));
  EXPECT_EQ(edits.valueOf("p2", "mrp_paise", 500), Json(nullptr));  // a pending null shows
  EXPECT_EQ(edits.valueOf("p2", "name", "Salt"), Json("Salt"));
  // This was the only change of p2, so removing it takes p2 out of the count too.
  edits.set("p2", "mrp_paise", 500, 500);
  EXPECT_EQ(edits.count(), 1u);
  EXPECT_FALSE(edits.changed("p2", "mrp_paise"));
  edits.set("p1", "sale_price_paise", 1300, 1000);
  EXPECT_EQ(edits.valueOf("p1", "sale_price_paise", 1000), Json(1300));
  edits.set("p3", "name", "x", "x");
  EXPECT_EQ(edits.count(), 1u);
  edits.clear();
  EXPECT_EQ(edits.count(), 0u);
}

TEST(BulkEdits, UpdatesClearTheMrpDiscountOfATypedPrice) {
  BulkEdits edits;
  edits.set("p1", "sale_price_paise", 1200, 1000);
  edits.set("p2", "sale_price_paise", 900, 1000);
  edits.set("p3", "name", "Tea", "Chai");
  edits.set("p4", "sale_price_paise", 800, 1000);
  // The map gives the MRP discount of each product. p1 has one and a typed price, so its update
  // also clears the discount. p2 has none, p3 has one but changes only its name, and p4 is not in
  // the map, so their updates carry just the typed change.
  const auto updates = edits.updates({{"p1", 500}, {"p2", std::nullopt}, {"p3", 700}});
  ASSERT_EQ(updates.size(), 4u);
  EXPECT_EQ(updates[0].first, "p1");
  EXPECT_EQ(updates[0].second.dump(), R"({"sale_price_paise":1200,"sale_mrp_discount_bp":null})");
  EXPECT_EQ(updates[1].second.dump(), R"({"sale_price_paise":900})");
  EXPECT_EQ(updates[2].second.dump(), R"({"name":"Tea"})");
  EXPECT_EQ(updates[3].second.dump(), R"({"sale_price_paise":800})");
}

TEST(BulkEdits, ParsePercent) {
  // bp is in hundredths of a percent, so -12.25 gives -1225. Up to four digits may stand before
  // the point and two after it. Spaces may surround the number or follow the sign, but not split
  // the digits.
  const struct {
    const char* text;
    std::optional<std::int64_t> bp;
  } cases[] = {
      {"10", 1000},
      {"+2.5%", 250},
      {"-12.25", -1225},
      {"- 5 %", -500},
      {" 9999.99 ", 999999},
      {"0", 0},
      {"12.345", std::nullopt},
      {"12345", std::nullopt},
      {"", std::nullopt},
      {"%", std::nullopt},
      {"5%%", std::nullopt},
      {"5.", std::nullopt},
      {"+-5", std::nullopt},
      {"5 . 5", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(BulkEdits::parsePercent(c.text), c.bp) << c.text;
}

TEST(BulkEdits, ByPercentRoundsHalfAwayFromZeroAndNeverGoesBelowZero) {
  // The result is price * (10000 + change) / 10000, rounded. 1005 at -5000 is 502.5 and gives 503;
  // 999 at 1000 is 1098.9 and gives 1099. A cut of more than 100 %, as with -20000, stops at 0.
  const struct {
    std::int64_t price, change, result;
  } cases[] = {
      {10001, 1000, 11001}, {1000, 1250, 1125}, {999, 1000, 1099}, {1005, -5000, 503},
      {1, 5000, 2},         {0, 1000, 0},       {0, -999999, 0},   {10001, -10000, 0},
      {10001, -20000, 0},   {1000, 0, 1000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BulkEdits::byPercent(c.price, c.change), c.result) << c.price << " " << c.change;
  }
}

}  // namespace
}  // namespace morvane
