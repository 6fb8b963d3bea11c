/*
 * Checks the three extra charges a bill can carry: reading them from settings JSON, writing them
 * back, choosing the active ones and working out their amounts. Settings that store nothing give
 * the defaults, and a short stored list is completed from them. Amounts are whole numbers, and
 * rates are in hundredths of a percent, so 500 means 5%.
 */
#include "domain/billing/additional_charges.h"

#include <gtest/gtest.h>

#include "core/errors/morvane_error.h"
#include "domain/units/json_shape_error.h"

namespace morvane {
namespace {

TEST(AdditionalCharges, DefaultsWhenNothingIsStored) {
  const AdditionalCharges charges = AdditionalCharges::parse(std::nullopt);
  EXPECT_EQ(charges, AdditionalCharges::defaults());
  EXPECT_FALSE(charges.on);
  EXPECT_EQ(charges.list[0].name, "Making charges");
  EXPECT_TRUE(charges.list[0].percent);
  EXPECT_EQ(charges.list[1].name, "Packing");
  EXPECT_FALSE(charges.list[2].percent);
  // A "charges" value that is a list instead of an object reads as if nothing were stored.
  EXPECT_EQ(AdditionalCharges::parse(R"({"charges":[1]})"), AdditionalCharges::defaults());
}

TEST(AdditionalCharges, StoredListIsFilledFromDefaultsOrCutToThree) {
  const AdditionalCharges one = AdditionalCharges::parse(
      R"({"charges":{"on":true,"list":[{"name":"Hallmark","on":true,"sac":"998346",)"
      R"("taxed":true,"tax_rate_id":"gst18","kind":"amount"}]}})");
  EXPECT_TRUE(one.on);
  // The last field is the percent flag, which "kind":"amount" turns to false.
  EXPECT_EQ(one.list[0], (AdditionalCharge{"Hallmark", true, "998346", true, "gst18", false}));
  // The stored entry replaces the first slot; the other two keep their defaults.
  EXPECT_EQ(one.list[1].name, "Packing");
  EXPECT_EQ(one.list[2].name, "Adjustment");

  const AdditionalCharges four = AdditionalCharges::parse(
      R"({"charges":{"list":[{"name":"A"},{"name":"B","on":"yes"},{"name":"C"},{"name":"D"}]}})");
  EXPECT_FALSE(four.on);
  EXPECT_EQ(four.list[2].name, "C");
  // "on":"yes" is text, not true, so the charge stays off without an error.
  EXPECT_FALSE(four.list[1].on);

  // Inside the list the reader is strict: an entry that is not an object, or a name that is not
  // text, throws.
  EXPECT_THROW(AdditionalCharges::parse(R"({"charges":{"list":["x"]}})"), JsonShapeError);
  EXPECT_THROW(AdditionalCharges::parse(R"({"charges":{"list":[{"name":3}]}})"), JsonShapeError);
}

TEST(AdditionalCharges, JsonRoundTripsAndWritesTheRateOnlyWhenTaxed) {
  AdditionalCharges charges = AdditionalCharges::defaults();
  charges.on = true;
  charges.list[1] = charges.list[1].copyWith({.on = true, .taxRateId = "gst5"});
  // The rate "gst5" is set on the charge but written as null, because the charge is not taxed.
  EXPECT_EQ(
      charges.list[1].toJson().dump(),
      R"({"name":"Packing","on":true,"sac":null,"taxed":false,"tax_rate_id":null,"kind":"amount"})");
  // Taxing the charge first matters for the round trip: an untaxed charge would lose its rate in
  // the JSON and compare unequal.
  charges.list[1] = charges.list[1].copyWith({.taxed = true});
  const std::string stored = R"({"charges":)" + charges.toJson().dump() + "}";
  EXPECT_EQ(AdditionalCharges::parse(stored), charges);
}

TEST(AdditionalCharges, ActiveNeedsTheFeatureTheSwitchAndAName) {
  AdditionalCharges charges = AdditionalCharges::defaults();
  charges.list[0].on = true;
  // This charge is on but its name is blank, so it must not become active even once the feature is
  // on.
  charges.list[2] = AdditionalCharge{"  ", true, std::nullopt, false, std::nullopt, false};
  EXPECT_TRUE(charges.active().empty());
  charges.on = true;
  const auto active = charges.active();
  ASSERT_EQ(active.size(), 1u);
  // The first member is the charge's position in the list of three.
  EXPECT_EQ(active[0].first, 0);
  EXPECT_EQ(active[0].second.name, "Making charges");
}

TEST(AdditionalCharges, AmountRoundsPercentagesHalfAwayFromZero) {
  // 1999 * 500 / 10000 = 99.95, which rounds to 100; the negative base below gives -100 in the
  // same way.
  EXPECT_EQ(AdditionalCharges::amount(1999, true, 500), 100);   // 99.95
  EXPECT_EQ(AdditionalCharges::amount(10001, true, 250), 250);  // 250.025
  EXPECT_EQ(AdditionalCharges::amount(-1999, true, 500), -100);
  // A fixed charge is its own amount, and the base of 123 plays no part.
  EXPECT_EQ(AdditionalCharges::amount(123, false, 5000), 5000);
  // Base times rate is about 1.8e20, beyond a 64-bit integer, and the call throws instead of
  // wrapping round.
  EXPECT_THROW(AdditionalCharges::amount(9007199254740991, true, 20000), IntegerOverflow);
}

TEST(AdditionalCharges, GoodsBeforeTaxTakesTaxOutOfInclusiveAmounts) {
  // Inclusive amounts are divided by one plus the rate: 11800 at 18% and 10500 at 5% both give
  // 10000, and 999 at 0% stays as it is.
  const std::vector<GoodsLine> lines = {{11800, 1800}, {10500, 500}, {999, 0}};
  EXPECT_EQ(AdditionalCharges::goodsBeforeTax(lines, true), 10000 + 10000 + 999);
  EXPECT_EQ(AdditionalCharges::goodsBeforeTax(lines, false), 11800 + 10500 + 999);
}

}  // namespace
}  // namespace morvane
