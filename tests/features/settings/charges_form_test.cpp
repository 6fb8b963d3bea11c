// The additional-charges form: the setup it starts from, the order of its checks, what
// Save stores and which tax groups it offers.
#include "features/settings/charges_form.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

// Without stored settings the form holds the defaults, whose first slot is named "Making charges".
// A stored list may be shorter than the slots: here its single entry fills slot 0, while slots 1
// and 2 keep their default names.
TEST(ChargesForm, StartsFromTheDefaultsOrFillsAShortStoredListFromThem) {
  ChargesForm none(std::nullopt);
  EXPECT_EQ(none.charges(), AdditionalCharges::defaults());
  EXPECT_EQ(none.name(0), "Making charges");
  EXPECT_FALSE(none.rowsEditable(true)) << "the master switch is off";

  ChargesForm one(std::string_view(
      R"({"charges": {"on": true, "list": [{"name": "Cutting", "on": true, "sac": "9988",
          "kind": "amount"}]}})"));
  // Two conditions must both hold: the stored master switch is on and the caller passes true.
  EXPECT_TRUE(one.rowsEditable(true));
  EXPECT_FALSE(one.rowsEditable(false));
  EXPECT_EQ(one.name(0), "Cutting");
  EXPECT_EQ(one.sac(0), "9988");
  EXPECT_EQ(one.name(1), "Packing");
  EXPECT_EQ(one.name(2), "Adjustment");
}

TEST(ChargesForm, SaveChecksNamesThenSacsThenRatesAndOnlyTheFirstFailureShows) {
  ChargesForm form(std::nullopt);
  form.setOn(true);
  form.setSlotOn(0, true);
  form.setName(0, "  ");
  // Slot 2 gets its bad code before the first check, so a blank name, a bad SAC and a taxed slot
  // without a rate exist together. Each repair below then uncovers the next problem in the order.
  form.setSac(2, "12a4");  // a slot that is off
  form.setTaxed(1, true);
  form.setSlotOn(1, true);
  EXPECT_EQ(form.problem(), ChargesProblem::nameNeeded);
  form.setName(0, "Making");
  EXPECT_EQ(form.problem(), ChargesProblem::badSac);
  // Three digits are too few, nine are too many, and a letter is refused at an accepted length.
  // The five digits of " 99883 " pass once the spaces are trimmed.
  for (const char* bad : {"123", "123456789", "12a4"}) {
    form.setSac(2, bad);
    EXPECT_EQ(form.problem(), ChargesProblem::badSac) << bad;
  }
  form.setSac(2, " 99883 ");
  EXPECT_EQ(form.problem(), ChargesProblem::rateNeeded);
  form.setRate(1, std::string("gst5"));
  EXPECT_EQ(form.problem(), std::nullopt);
  // Switching slot 0 off lifts the need for a name, whereas the SAC of slot 2 was checked although
  // that slot was never switched on.
  form.setSlotOn(0, false);
  form.setName(0, "");
  EXPECT_EQ(form.problem(), std::nullopt) << "a slot that is off may keep no name";
}

TEST(ChargesForm, AnEmptySacAndTheRateOfAnUntaxedSlotStoreNull) {
  ChargesForm form(std::nullopt);
  form.setSac(0, "   ");
  form.setTaxed(1, true);
  form.setRate(1, std::string("gst18"));
  // Tax goes off after the rate was picked. The built value still carries gst18, and only toJson()
  // turns it into null.
  form.setTaxed(1, false);
  const AdditionalCharges built = form.built();
  EXPECT_EQ(built.list[0].sac, std::nullopt);
  EXPECT_EQ(built.list[1].taxRateId, std::optional<std::string>("gst18"))
      << "the dialog remembers the rate";
  const auto json = built.toJson();
  EXPECT_TRUE(json["list"][0]["sac"].is_null());
  EXPECT_TRUE(json["list"][1]["tax_rate_id"].is_null());
}

TEST(ChargesForm, OffersActiveGroupsAboveZeroLowestFirst) {
  auto rate = [](const char* id, std::int64_t bp, bool active) {
    TaxRate r;
    r.id = id;
    r.label = id;
    r.rateBp = bp;
    r.isActive = active;
    return r;
  };
  // g0 drops out for its zero rate and g12 for being inactive. The other two arrive as 1800, 500
  // and must come back as 500, 1800.
  const auto offered = ChargesForm::offeredRates({rate("g18", 1800, true), rate("g0", 0, true),
                                                  rate("g5", 500, true), rate("g12", 1200, false)});
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].id, "g5");
  EXPECT_EQ(offered[1].id, "g18");

  ChargesForm form(std::nullopt);
  form.setRate(0, std::string("g12"));
  EXPECT_EQ(form.shownRate(0, offered), std::nullopt) << "an inactive rate shows as none";
  EXPECT_EQ(form.built().list[0].taxRateId, std::optional<std::string>("g12")) << "but is kept";
}

}  // namespace
}  // namespace morvane
