// Tests of the tax group rules, the TDS/TCS arithmetic and the tax switches.
#include "domain/tax/tax_groups.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/errors/morvane_error.h"
#include "domain/tax/tax_switches.h"
#include "domain/tax/tds_tcs.h"

namespace morvane {
namespace {

// Rates here are thousandths of a percent, so 18000 is 18%. TaxGroups and TdsTcs must print the
// same text for the same rate.
TEST(TaxGroups, PercentTextAndLabels) {
  struct Case {
    std::int64_t milli;
    const char* text;
  };
  // Trailing zeros go, but zeros right after the point must stay: 50 is 0.05 and not 0.5.
  const Case cases[] = {{18000, "18"},   {2500, "2.5"}, {250, "0.25"}, {125, "0.125"}, {0, "0"},
                        {100000, "100"}, {50, "0.05"},  {75, "0.075"}, {1000, "1"}};
  for (const auto& c : cases) {
    EXPECT_EQ(TaxGroups::percent(c.milli), c.text);
    EXPECT_EQ(TdsTcs::percentLabel(c.milli), c.text);
  }
  EXPECT_EQ(TaxGroups::label("cgst", 9000), "CGST@9%");
  EXPECT_EQ(TaxGroups::label("sgst", 2500), "SGST@2.5%");
  // An exempt part shows no rate, even when one is given.
  EXPECT_EQ(TaxGroups::label("exempt", 500), "Exempt");
  // The business id is lowercased in the key, so both spellings lead to the same default id.
  EXPECT_EQ(TaxGroups::defaultIdKey("ABC-12", "cgst", 9000), "tax_component:abc-12:cgst:9000");
}

TEST(TaxGroups, RateAndProblems) {
  using P = std::vector<TaxPart>;
  // The rate is in basis points and leaves IGST out: 9000 + 9000 thousandths make 1800. With IGST
  // alone it is 0, and 2501 + 2501 = 5002 comes out as 500.
  EXPECT_EQ(TaxGroups::rateOf({{"cgst", 9000}, {"sgst", 9000}, {"igst", 18000}}), 1800);
  EXPECT_EQ(TaxGroups::rateOf({{"igst", 18000}}), 0);
  EXPECT_EQ(TaxGroups::rateOf({{"cgst", 2501}, {"sgst", 2501}}), 500);

  struct Case {
    std::int64_t rate;
    P parts;
    bool igst;
    std::optional<TaxGroupProblem> want;
  };
  // The order of the checks shows in the rows. 9000 with 8000 also misses the sum but reports
  // uneven, and three parts of 6000 do add up to 18% yet are not two halves. UTGST may stand in
  // for SGST, in either order. The sum is compared in thousandths of a percent, so 2501 twice
  // fails against 5% although rateOf gives 500 for it.
  const Case cases[] = {
      {1800, {{"cgst", 9000}, {"sgst", 9000}}, true, std::nullopt},
      {1800, {{"utgst", 9000}, {"cgst", 9000}}, true, std::nullopt},
      {1800, {{"cgst", 9000}, {"sgst", 8000}}, true, TaxGroupProblem::uneven},
      {1800, {{"cgst", 6000}, {"sgst", 6000}}, true, TaxGroupProblem::sum},
      {1800, {{"cgst", 6000}, {"sgst", 6000}, {"sgst", 6000}}, true, TaxGroupProblem::notHalves},
      {1800, {{"cgst", 9000}, {"cgst", 9000}}, true, TaxGroupProblem::notHalves},
      {1800, {{"cgst", 9000}, {"sgst", 9000}}, false, TaxGroupProblem::noIgst},
      {500, {{"cgst", 2501}, {"sgst", 2501}}, true, TaxGroupProblem::sum},
      {0, {{"exempt", 0}}, false, std::nullopt},
      {0, {{"exempt", 500}}, false, TaxGroupProblem::zeroOnly},
      {0, {}, false, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TaxGroups::problem(c.rate, c.parts, c.igst), c.want) << c.rate;
  }
}

// The two parsers differ in two ways: TdsTcs also takes a comma as the decimal mark, and it
// refuses zero, which is a valid rate for a tax group.
TEST(TaxGroups, ParsePercentAcceptsAPointOnlyAndZero) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> group, tds;
  };
  // Both trim outer spaces, need digits on each side of the mark, allow at most three decimals and
  // stop at 100.
  const Case cases[] = {
      {" 12.5 ", 12500, 12500},
      {"100", 100000, 100000},
      {"0", 0, std::nullopt},
      {"0.1", 100, 100},
      {"0,1", std::nullopt, 100},
      {"12,5", std::nullopt, 12500},
      {"100.001", std::nullopt, std::nullopt},
      {"100.5", std::nullopt, std::nullopt},
      {"1234", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"5.", std::nullopt, std::nullopt},
      {".5", std::nullopt, std::nullopt},
      {"1.2345", std::nullopt, std::nullopt},
      {"2.05", 2050, 2050},
      {"1 2", std::nullopt, std::nullopt},
      {"-1", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TaxGroups::parsePercent(c.text), c.group) << c.text;
    EXPECT_EQ(TdsTcs::parsePercent(c.text), c.tds) << c.text;
  }
}

// The base and the result are in paise, the rate in thousandths of a percent. 12345 at 1% is
// 123.45 paise, or 1.23 rupees, giving 100; 15000 gives exactly 1.5 rupees and goes up to 200.
TEST(TdsTcs, AmountIsWholeRupeesHalfUp) {
  struct Case {
    std::int64_t base, rate, want;
  };
  // A negative base or rate yields 0, and a rate above 100% counts as 100%, so 250000 gives the
  // same 12300 as 100000.
  const Case cases[] = {
      {10000000, 100, 10000},
      {12345, 1000, 100},
      {15000, 1000, 200},
      {5000, 1000, 100},
      {0, 1000, 0},
      {12345, 0, 0},
      {-500, 1000, 0},
      {12345, -1, 0},
      {12345, 250000, 12300},
      {12345, 100000, 12300},
      {90071992547, 100000, 90071992500},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TdsTcs::amount(c.base, c.rate), c.want) << c.base << " at " << c.rate;
  }
  // The limit is on base times rate: 90071992547 * 100000 is still within 2^53 - 1, and one paisa
  // more passes it.
  EXPECT_THROW(TdsTcs::amount(90071992548, 100000), IntegerOverflow);
  EXPECT_THROW(TdsTcs::amount(90071992548, 250000), IntegerOverflow);
}

// TDS and TCS are off until switched on, in any mode tested here. Place of supply and HSN start on
// for a regular business, and the mode can overrule what is stored.
TEST(TaxSwitches, DefaultsAndModeRules) {
  const auto empty = TaxSwitches::of("regular", "");
  EXPECT_FALSE(empty.tds());
  EXPECT_FALSE(empty.tcs());
  EXPECT_TRUE(empty.placeOfSupply());
  EXPECT_TRUE(empty.hsn());
  EXPECT_FALSE(TaxSwitches::of("none", std::nullopt).placeOfSupply());

  // Composition keeps place of supply off even when it is stored as true.
  EXPECT_FALSE(TaxSwitches::of("composition", R"({"place_of_supply":true})").placeOfSupply());
  EXPECT_FALSE(TaxSwitches::of("regular", R"({"place_of_supply":false})").placeOfSupply());
  // A regular business cannot switch HSN off, while mode none follows the stored value.
  EXPECT_TRUE(TaxSwitches::of("regular", R"({"hsn":false})").hsn());
  EXPECT_FALSE(TaxSwitches::of("none", R"({"hsn":false})").hsn());
  const auto on = TaxSwitches::of("none", R"({"tds":true,"tcs":true})");
  EXPECT_TRUE(on.tds());
  EXPECT_TRUE(on.tcs());
  // Valid JSON that is not an object reads as no switches; broken JSON is not hidden.
  EXPECT_FALSE(TaxSwitches::of("regular", "[true]").tds());
  EXPECT_THROW(TaxSwitches::of("regular", "{tds"), nlohmann::json::parse_error);
}

TEST(TaxGroups, DefaultIdIsTheNameBasedIdOfItsKey) {
  // Python's uuid.uuid5 of "tax_component:biz-1:cgst:9000" under the system's namespace.
  EXPECT_EQ(TaxGroups::defaultId("BIZ-1", "cgst", 9000), "605e13cf-8db7-5888-b34b-d663cb546095");
  // The pinned value above guards the key's format: changing the text of the key would give every
  // default component a new id.
  EXPECT_EQ(TaxGroups::defaultId("biz-1", "cgst", 9000),
            TaxGroups::defaultId("BIZ-1", "cgst", 9000));
  EXPECT_NE(TaxGroups::defaultId("biz-1", "sgst", 9000),
            TaxGroups::defaultId("biz-1", "cgst", 9000));
}

}  // namespace
}  // namespace morvane
