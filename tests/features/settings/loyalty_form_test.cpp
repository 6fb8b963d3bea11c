// The loyalty page's working copy: rupee texts, the checks of the three fields and the
// start date that the first save with points on sets.
#include "features/settings/loyalty_form.h"

#include <gtest/gtest.h>

#include "l10n/app_localizations.h"

namespace morvane {
namespace {

// The language is fixed because the expected error text below is written out in English.
const AppLocalizations en = lookupAppLocalizations("en");

// Amounts are whole paise, 100 to the rupee: 150 gives "1.50", while 10000 divides evenly and
// drops its decimals.
TEST(RupeeText, WholeRupeesWithoutDecimalsElseTwo) {
  EXPECT_EQ(rupeeText(10000), "100");
  EXPECT_EQ(rupeeText(150), "1.50");
  EXPECT_EQ(rupeeText(1), "0.01");
  EXPECT_EQ(rupeeText(0), "0");
}

TEST(LoyaltyForm, LoadsTheStoredSettingsAsRupeeTexts) {
  const LoyaltyForm form(LoyaltySettings::parse(
      R"({"on":true,"spend_per_point_paise":25050,"point_value_paise":50,"min_points":10})"));
  EXPECT_TRUE(form.on);
  EXPECT_EQ(form.spendPerPoint, "250.50");
  EXPECT_EQ(form.pointValue, "0.50");
  EXPECT_EQ(form.minPoints, "10");
}

TEST(LoyaltyForm, AmountsMustLieWithinTheirBounds) {
  struct Case {
    std::string spend, value, min;
    bool spendOk, valueOk, minOk;
  };
  // The rows stand at the edges. For the spend, 1,00,000 passes and one paisa more fails; for the
  // point value, 0.01 and 1000 pass while 0 and 1000.01 fail. The minimum must be a whole number,
  // so "1.5" and an empty text fail, yet a sign or outer spaces do not matter.
  const Case cases[] = {
      {"100", "0.01", "0", true, true, true},
      {"100.5", "1000", "+5", true, true, true},
      {"1,00,000", "1", "-2", true, true, true},
      {"₹ 250", "1", " 7 ", true, true, true},
      {"0.99", "0", "1.5", false, false, false},
      {"100000.01", "1000.01", "", false, false, false},
      {"12.345", "abc", "x", false, false, false},
  };
  for (const auto& c : cases) {
    LoyaltyForm form;
    // The fields are checked only while points are on, so without this the bad rows would pass.
    form.on = true;
    form.spendPerPoint = c.spend;
    form.pointValue = c.value;
    form.minPoints = c.min;
    const auto errors = form.check(en);
    EXPECT_EQ(!errors.spendPerPoint, c.spendOk) << c.spend;
    EXPECT_EQ(!errors.pointValue, c.valueOk) << c.value;
    EXPECT_EQ(!errors.minPoints, c.minOk) << c.min;
    if (errors.spendPerPoint) {
      // Too small, too large and too many decimals share one text.
      EXPECT_EQ(*errors.spendPerPoint, "Enter an amount like 120 or 120.50");
    }
  }
}

TEST(LoyaltyForm, SinceIsSetByTheFirstSaveWithPointsOnAndKeptAfter) {
  LoyaltyForm form;
  form.on = true;
  // The currency sign and the space are dropped in reading, so this gives 25000 paise.
  form.spendPerPoint = "₹ 250";
  const LoyaltySettings first = form.build("2026-12-19");
  EXPECT_EQ(first.since, "2026-12-19");
  EXPECT_EQ(first.spendPerPointPaise, 25000);
  // Hands the saved settings back to the form, as after a real save. Later builds take the start
  // date from them; without this step the build of February 2027 would set its own date.
  form.keep(first);
  form.on = false;
  EXPECT_EQ(form.build("2027-01-05").since, "2026-12-19");
  form.on = true;  // switched on again later: still the first start
  EXPECT_EQ(form.build("2027-02-01").since, "2026-12-19");

  // Points were never on, so there is no start date to set.
  LoyaltyForm off;
  EXPECT_EQ(off.build("2026-12-19").since, std::nullopt);
}

TEST(LoyaltyForm, WithPointsOffTheHiddenFieldsAreNotCheckedAndKeepTheLoadedAmounts) {
  LoyaltyForm form(LoyaltySettings::parse(
      R"({"on":true,"since":"2026-01-01","spend_per_point_paise":20000,"point_value_paise":200})"));
  form.on = false;
  // These texts would fail the check with points on. With points off, build must pass over them
  // and use the loaded 20000 and 200 paise.
  form.spendPerPoint = "0";
  form.pointValue = "junk";
  form.minPoints = "junk";
  EXPECT_TRUE(form.check(en).ok());
  const LoyaltySettings saved = form.build("2026-12-19");
  EXPECT_FALSE(saved.on);
  EXPECT_EQ(saved.spendPerPointPaise, 20000);
  EXPECT_EQ(saved.pointValuePaise, 200);
  // The loaded text names no minimum, so the kept amount is 0 and not something read from "junk".
  EXPECT_EQ(saved.minPoints, 0);
  EXPECT_EQ(saved.since, "2026-01-01");
}

}  // namespace
}  // namespace morvane
