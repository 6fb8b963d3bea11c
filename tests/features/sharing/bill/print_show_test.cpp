// The print show rule: what a GST shop cannot switch off, stored switches, and the design
// defaults for keys never set.
#include "features/sharing/bill/print_show.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Pins the two questions PrintShow answers. `defaultFor` gives the design's own choice for a key,
// and `on` lays the stored switches and the GST rule over that choice. The `thermal` flag decides
// which of the two designs passed in counts: `tax_summary` with classic and standard is on for a
// page and off for a roll.
TEST(PrintShow, DefaultsFollowTheDesign) {
  using R = RegularDesign;
  using T = ThermalDesign;
  struct Case {
    const char* key;
    R regular;
    T thermalDesign;
    bool thermal;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"copy_label", R::classic, T::standard, false, false},
      {"party_balance", R::classic, T::standard, false, false},
      {"tax_summary", R::classic, T::standard, false, true},
      {"tax_summary", R::simple, T::standard, false, false},
      {"tax_summary", R::simple, T::detailed, true, true},
      {"tax_summary", R::classic, T::standard, true, false},
      {"you_saved", R::classic, T::compact, true, false},
      {"you_saved", R::classic, T::compact, false, true},
      {"bank", R::classic, T::standard, false, true},
      {"amount_in_words", R::classic, T::standard, true, false},
      {"mrp", R::classic, T::standard, true, false},
      {"hsn", R::classic, T::detailed, true, true},
      {"gst", R::classic, T::compact, false, true},
      {"notes", R::classic, T::standard, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PrintShow::defaultFor(c.key, c.regular, c.thermalDesign, c.thermal), c.expected)
        << c.key << " thermal " << c.thermal;
  }
}

TEST(PrintShow, GstShopsCannotHideTheirTaxDetailsButMayHideTheSignatureOnRolls) {
  // With these four stored as off, a true answer for one of them can come only from the GST rule.
  const ShowSwitches off = ShowSwitches()
                               .with("gstin", false)
                               .with("place_of_supply", false)
                               .with("signature", false)
                               .with("phone", false);
  const auto on = [&](const char* key, bool gst, bool thermal) {
    return PrintShow::on(key, off, RegularDesign::classic, gst, ThermalDesign::standard, thermal);
  };
  EXPECT_TRUE(on("gstin", true, false));
  EXPECT_TRUE(on("place_of_supply", true, true));
  EXPECT_TRUE(on("signature", true, false));
  // The roll lifts the rule for the signature but not for `place_of_supply`, which stays on above
  // with the same flags.
  EXPECT_FALSE(on("signature", true, true));
  EXPECT_FALSE(on("gstin", false, false));
  EXPECT_FALSE(on("phone", true, false));
  // `email` has no stored switch here, so the design default answers.
  EXPECT_TRUE(on("email", false, false));
}

TEST(PrintShow, ASwitchThatIsNoBooleanCountsAsUnset) {
  // The default for `bank` on a classic page is on, so a true answer shows that the text was not
  // read as off.
  const ShowSwitches odd = ShowSwitches::fromJson({{"bank", "yes"}});
  EXPECT_TRUE(
      PrintShow::on("bank", odd, RegularDesign::classic, false, ThermalDesign::standard, false));
}

}  // namespace
}  // namespace morvane
