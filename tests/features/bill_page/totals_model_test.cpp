// The totals block's rules over an open business: the discount and charge boxes, the
// charge rows kept in step with the settings, which lines show with what values, the
// TDS/TCS entries and the loyalty points.
#include "features/bill_page/totals_model.h"

#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/setup_providers.h"

namespace morvane::business_test {
namespace {

// A charge's position in this list is the slot its row on the bill carries. Slot 0 is a taxed
// percent charge that takes its rate from g3, slot 1 an untaxed amount, and slot 2 has a name of
// blanks. ChargeRowsFollowTheSettings cuts pieces out of this exact text, so a change to its
// wording or spacing has to be matched there.
constexpr const char* kCharges =
    R"({"charges":{"on":true,"list":[)"
    R"({"name":"Making charges","on":true,"kind":"percent","taxed":true,"tax_rate_id":"g3"},)"
    R"({"name":"Packing","on":true,"kind":"amount"},)"
    R"({"name":"  ","on":true,"kind":"amount"}]}})";

// Members are built in the order they stand here: env takes base, c refers into env, and page and
// model both take c. Moving one above what it depends on would hand it an object that is not built
// yet.
class TotalsModelTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();
  BillPageModel page{c, BillRoute{}};
  TotalsModel model{c, page};
  const AppLocalizations texts = lookupAppLocalizations("en");

  // The rows go in through plain SQL and the providers pick them up later, so the setup ends with
  // a wait. A wait that fails here is a fatal failure in SetUp, and the test body is then not run.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute(
        "INSERT INTO business (id, name, state_code, gst_mode, tax_settings, "
        "transaction_settings, loyalty_settings) VALUES (?, 'Shop A', '04', 'regular', "
        "'{\"tds\":true}', ?, '{\"on\":true,\"min_points\":5}')",
        {std::string(kShopA), std::string(kCharges)});
    // Rates are in basis points, so 300 is 3 % and 25 is 0.25 %. g18 and i18 share 1800 on purpose
    // of the distinct-rates test, and old is the one inactive rate, which must not be offered.
    db->execute(
        "INSERT INTO tax_rates (id, label, rate_bp, is_active) VALUES ('g0', 'GST 0', 0, 1), "
        "('g3', 'GST 3', 300, 1), ('g18', 'GST 18', 1800, 1), ('i18', 'IGST 18', 1800, 1), "
        "('g25', 'GST 0.25', 25, 1), ('old', 'GST 12', 1200, 0)");
    // These rates are in thousandths of a percent: 1000 is 1 %, where the tax rates above would
    // write 100. The tcs row must stay out of the tds list.
    db->execute(
        "INSERT INTO tds_tcs_rates (id, kind, name, rate_milli_pct, is_active) VALUES "
        "('t1', 'tds', '194C', 1000, 1), ('t2', 'tcs', '206C', 100, 1)");
    db->execute("INSERT INTO parties (id, name, type) VALUES ('p1', 'Asha', 'customer')");
    // The condition is run again until it holds, and hasValue() comes before value() because a
    // provider may still be loading. The count of 6 includes the inactive rate, while the tds list
    // holds just the one active rate of its kind.
    ASSERT_TRUE(env.waitFor([&] {
      const auto rates = c.read(taxRatesProvider);
      const auto tds = c.read(activeTdsTcsRatesProvider(std::string("tds")));
      return c.read(businessProvider).hasValue() && rates.hasValue() && rates.value().size() == 6 &&
             tds.hasValue() && tds.value().size() == 1 &&
             c.read(tdsTcsOnProvider(std::string("tds")));
    }));
  }

  // Builds the smallest bill with a result: one named row at the given price. The price is read as
  // including tax, so 118000 at 1800 is 100000 of goods and 18000 of tax. At the default rate of 0
  // the price is also the total.
  static BillDraft withRow(const std::string& kind, std::int64_t pricePaise,
                           std::int64_t rateBp = 0) {
    BillDraft bill(false, kind, 1);
    bill.rows.front()->text = "Rice";
    bill.rows.front()->pricePaise = pricePaise;
    bill.rows.front()->taxRateBp = rateBp;
    return bill;
  }
  // The same lines go to both the preview and the view, so the amounts and the rules are worked
  // out from one reading of the draft. It does not call charges(), so a test that needs charge
  // rows has to bring them in step itself.
  TotalsModel::View viewOf(BillDraft& bill) {
    const auto lines = bill.lines("Shipping / packing");
    return model.view(bill, lines, page.preview(bill, lines));
  }
  // Waits until the provider delivers exactly the stored text, because charges() called earlier
  // could still see the old settings. A failed wait leaves only this helper; the calling test runs
  // on with the failure recorded.
  void storeSettings(const std::string& settings) {
    c.read(databaseProvider)->execute("UPDATE business SET transaction_settings = ?", {settings});
    ASSERT_TRUE(env.waitFor([&] {
      const auto row = c.read(businessProvider);
      return row.hasValue() && row.value() && row.value()->transactionSettings == settings;
    }));
  }
};

TEST_F(TotalsModelTest, TheDiscountBoxTypedLastDecides) {
  BillDraft bill(false, "sale", 1);
  // The flag true means percent and the value is in hundredths of a percent, so 150 would be 15000
  // and is held at 10000. With the flag false the value is paise, as in 40.5 giving 4050.
  TotalsModel::setDiscountPercent(bill, "150");
  EXPECT_EQ(bill.billDiscount, (LineDiscount{true, 10000})) << "150 % is 100 %";
  TotalsModel::setDiscountAmount(bill, "40.5");
  EXPECT_EQ(bill.billDiscount, (LineDiscount{false, 4050}));
  EXPECT_EQ(bill.discountPctText, "150") << "each box keeps its own text";
  TotalsModel::setDiscountPercent(bill, "");
  EXPECT_EQ(bill.billDiscount, std::nullopt) << "clearing the percent box removes an amount too";
  TotalsModel::setDiscountAmount(bill, "abc");
  EXPECT_EQ(bill.billDiscount, std::nullopt);
  // Shipping has no unset state: text that is not a number becomes 0, where the discount becomes
  // nullopt.
  TotalsModel::setShipping(bill, "x");
  EXPECT_EQ(bill.shippingPaise, 0);
  TotalsModel::setShipping(bill, "60");
  EXPECT_EQ(bill.shippingPaise, 6000);
}

TEST_F(TotalsModelTest, ChargeRowsFollowTheSettings) {
  auto bill = withRow("sale", 100000);
  // This call creates the rows from the settings; setChargeValue and the checks below address them
  // by index, so it has to come first.
  model.charges(bill);
  ASSERT_EQ(bill.charges.size(), 2u) << "a charge without a name is not offered";
  EXPECT_EQ(bill.charges[0].slot, 0);
  EXPECT_EQ(bill.charges[0].taxRateBp, 300);
  EXPECT_EQ(TotalsModel::chargeLabel(texts, bill.charges[0], true),
            "Making charges (% of goods) + GST 3%");
  EXPECT_EQ(TotalsModel::chargeLabel(texts, bill.charges[0], false), "Making charges (% of goods)");
  // Asking for the tax part adds nothing here, since the Packing charge is not taxed.
  EXPECT_EQ(TotalsModel::chargeLabel(texts, bill.charges[1], true), "Packing");

  TotalsModel::setChargeValue(bill, 0, "12.5");
  TotalsModel::setChargeValue(bill, 1, "30");
  EXPECT_EQ(bill.charges[0].value, 1250);
  // The percent is taken of the goods: 100000 × 1250 / 10000 = 12500.
  EXPECT_EQ(TotalsModel::chargeAmount(bill, bill.charges[0]), 12500) << "12.5 % of the goods";
  model.charges(bill);
  EXPECT_EQ(bill.charges[1].amount, "30") << "a kept slot keeps its box";

  std::string swapped = kCharges;
  // The lengths 9 and 19 count the quotes and must equal the searched pieces, or the JSON breaks.
  // The first "percent" in the text is the kind of the making charge in slot 0.
  swapped.replace(swapped.find("\"percent\""), 9, "\"amount\"");
  swapped.replace(swapped.find("\"Packing\",\"on\":true"), 19, "\"Packing\",\"on\":false");
  storeSettings(swapped);
  model.charges(bill);
  ASSERT_EQ(bill.charges.size(), 1u) << "a slot switched off is dropped";
  EXPECT_FALSE(bill.charges[0].percent);
  // The stored 1250 meant 12.5 %. Kept after the change of kind it would read as an amount of
  // 12.50, so both the value and the box text are cleared.
  EXPECT_EQ(bill.charges[0].value, 0) << "percent turned to amount starts again";
  EXPECT_EQ(bill.charges[0].amount, "");

  auto purchase = withRow("purchase", 100000);
  model.charges(purchase);
  EXPECT_TRUE(purchase.charges.empty());
}

// The draft has a party, a referrer and money received, each of which could bring up a line of its
// own. Without a bill line there is no result, so they stay hidden and the 100 typed as received
// counts as 0 paid.
TEST_F(TotalsModelTest, ABillWithoutLinesShowsOnlyAZeroTotal) {
  BillDraft bill(false, "sale", 1);
  bill.partyId = "p1";
  bill.referrerId = "p1";
  bill.receivedText = "100";
  const auto v = viewOf(bill);
  EXPECT_FALSE(v.hasResult);
  EXPECT_EQ(v.roundOff, std::nullopt);
  EXPECT_EQ(v.total, 0);
  EXPECT_FALSE(v.withholdShown);
  EXPECT_FALSE(v.commissionShown);
  EXPECT_EQ(v.margin, std::nullopt);
  EXPECT_EQ(v.paid, TotalsModel::Paid::box);
  EXPECT_EQ(v.paidNow, 0);

  // This counter-check shows that the missing line hid the TDS entry above, and not the settings
  // or the party.
  auto sold = withRow("sale", 118000, 1800);
  sold.partyId = "p1";
  EXPECT_TRUE(viewOf(sold).withholdShown) << "the same with a line shows TDS";
}

TEST_F(TotalsModelTest, AUnionTerritoryLabelsTheStateTaxUtgst) {
  auto bill = withRow("sale", 118000, 1800);
  // The place of supply equals the business's state, so the 18000 of tax is split into two halves
  // of 9000 and no IGST shows.
  bill.placeOfSupply = "04";
  auto v = viewOf(bill);
  ASSERT_TRUE(v.cgst.has_value());
  EXPECT_EQ(*v.cgst, 9000);
  EXPECT_EQ(v.sgstLabel, "UTGST");
  EXPECT_EQ(v.igst, std::nullopt);

  // The business has to move along with the place of supply. Changing just the bill would make it
  // a sale between states, which has no state tax to label.
  c.read(databaseProvider)->execute("UPDATE business SET state_code = '07'");
  ASSERT_TRUE(env.waitFor([&] {
    const auto row = c.read(businessProvider);
    return row.hasValue() && row.value() && row.value()->stateCode == "07";
  }));
  bill.placeOfSupply = "07";
  v = viewOf(bill);
  EXPECT_EQ(v.sgstLabel, "SGST");
  // The place now differs from the business's state 07, so the whole 18000 becomes IGST and the
  // CGST line disappears.
  bill.placeOfSupply = "27";
  v = viewOf(bill);
  EXPECT_EQ(v.cgst, std::nullopt);
  EXPECT_EQ(v.igst, 18000);
}

TEST_F(TotalsModelTest, ACashBillShowsPendingOrChange) {
  struct Case {
    const char* received;
    std::optional<std::int64_t> pending, change;
  };
  // The bill is 52000 paise. An empty box leaves all of it pending, 600 gives 60000 − 52000 = 8000
  // back, 500 leaves 2000, and the exact 520 shows neither line. Pending and change are never
  // expected together.
  const Case cases[] = {{"", 52000, std::nullopt},
                        {"600", std::nullopt, 8000},
                        {"500", 2000, std::nullopt},
                        {"520", std::nullopt, std::nullopt}};
  for (const auto& k : cases) {
    auto bill = withRow("sale", 52000);
    bill.cash = true;
    bill.receivedText = k.received;
    const auto v = viewOf(bill);
    EXPECT_EQ(v.paid, TotalsModel::Paid::cashBox) << k.received;
    EXPECT_EQ(v.pending, k.pending) << k.received;
    EXPECT_EQ(v.change, k.change) << k.received;
  }
  // The cash flag alone does not bring up the cash box: with the first payment's mode set to upi
  // no paid line is shown.
  auto upi = withRow("sale", 52000);
  upi.cash = true;
  upi.payments.front().mode = "upi";
  EXPECT_EQ(viewOf(upi).paid, TotalsModel::Paid::none);

  auto split = withRow("sale", 52000);
  // The two parts add up to 80000 against a bill of 52000, so the paid figure is cut to 52000 and
  // the balance ends at 0 and not below.
  split.payments = {BillPayment{"cash", std::nullopt, "400"},
                    BillPayment{"upi", std::nullopt, "400"}};
  const auto v = viewOf(split);
  EXPECT_EQ(v.paid, TotalsModel::Paid::split);
  EXPECT_EQ(v.paidNow, 52000) << "never above what is owed";
  EXPECT_EQ(v.balance, 0);
}

TEST_F(TotalsModelTest, RateEntriesOfferTheActiveRatesAndAddingOne) {
  BillDraft bill(false, "sale", 1);
  bill.partyId = "p1";
  auto entries = model.rateEntries(texts, bill);
  // Three entries: none, the one active tds rate, and the entry for adding a rate. The tcs rate is
  // not among them.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].label, "None");
  EXPECT_EQ(entries[1].label, "194C 1%");
  EXPECT_TRUE(entries[2].addRate);
  EXPECT_EQ(entries[2].label, "+ Add rate");

  bill.tdsTcsRateId = "t1";
  EXPECT_EQ(TotalsModel::shownEntry(bill, entries), 1u);
  // An id that matches no entry falls back to index 0, so the box still has a valid selection.
  bill.tdsTcsRateId = "gone";
  EXPECT_EQ(TotalsModel::shownEntry(bill, entries), 0u);
  bill.tdsTcsRateId.reset();
  // A draft can carry a percentage without an id. The first entry then shows that percentage in
  // place of None, 1500 being 1.5 %.
  bill.tdsTcsMilliPct = 1500;
  EXPECT_EQ(model.rateEntries(texts, bill)[0].label, "1.5%") << "an edit's rate that is gone";

  bill.tdsTcsPaise = 700;
  // Choosing no rate also drops an amount typed over the computed one, and marks the entry as set,
  // which tells a deliberate none from an untouched draft.
  TotalsModel::chooseRate(bill, std::nullopt);
  EXPECT_EQ(bill.tdsTcsMilliPct, 0);
  EXPECT_EQ(bill.tdsTcsPaise, std::nullopt);
  EXPECT_TRUE(bill.tdsTcsSet);

  BillDraft walkIn(true, "sale", 1);
  entries = model.rateEntries(texts, walkIn);
  EXPECT_FALSE(entries.back().addRate) << "no adding while TDS cannot be changed";
}

TEST_F(TotalsModelTest, PointsCanBeUsedFromTheMinimumUpToWhatIsAvailable) {
  BillLine line;
  line.name = "Rice";
  line.unit = "kg";
  line.qtyMilli = 1000;
  line.unitPricePaise = 80000;  // 8 points at a point per 100.00
  BillOptions sale;
  sale.partyId = "p1";
  // The points come from a really saved bill, so the balance reaches the model through the
  // database and not through a value set by hand.
  c.read(repositoryProvider)->createBill({line}, sale);

  BillDraft bill = withRow("sale", 100000);
  bill.partyId = "p1";
  // The balance arrives later, so the first reading is 0 and use is refused until then. The wait
  // below asks again until 8 appears.
  EXPECT_EQ(model.points(bill).available, 0) << "0 until the balance arrives";
  EXPECT_FALSE(model.points(bill).canUse);
  ASSERT_TRUE(env.waitFor([&] { return model.points(bill).available == 8; }));
  EXPECT_TRUE(model.points(bill).canUse);
  EXPECT_EQ(model.points(bill).availableValue, 800);

  LoyaltySettings settings = model.loyalty();
  EXPECT_EQ(settings.minPoints, 5);
  struct Case {
    const char* typed;
    std::optional<std::int64_t> count;
  };
  // With 8 available and a minimum of 5, the whole numbers 5 to 8 pass. Blanks around the number
  // are ignored; 9 is above the balance, 4 below the minimum, and a fraction, a negative or an
  // empty box is no count.
  const Case cases[] = {{" 6 ", 6},          {"8", 8},
                        {"9", std::nullopt}, {"4", std::nullopt},
                        {"0", std::nullopt}, {"2.5", std::nullopt},
                        {"", std::nullopt},  {"-6", std::nullopt}};
  for (const auto& k : cases)
    EXPECT_EQ(TotalsModel::checkPoints(k.typed, 8, settings), k.count) << k.typed;

  TotalsModel::usePoints(bill, 6, settings);
  // One point is worth 100 paise here, so 6 points take 600 off.
  EXPECT_EQ(bill.pointsPaise, 600);
  EXPECT_TRUE(model.points(bill).used);
  TotalsModel::undoPoints(bill);
  EXPECT_EQ(bill.pointsRedeemed, 0);

  c.read(databaseProvider)
      ->execute("UPDATE business SET loyalty_settings = '{\"on\":true,\"min_points\":10}'");
  ASSERT_TRUE(env.waitFor([&] { return model.loyalty().minPoints == 10; }));
  EXPECT_FALSE(model.points(bill).canUse) << "8 points are below the minimum";
}

TEST_F(TotalsModelTest, NoMorePointsThanTheBillCanTakeAfterItsOtherDiscounts) {
  BillLine line;
  line.name = "Rice";
  line.unit = "kg";
  line.qtyMilli = 1000;
  line.unitPricePaise = 100000;  // 10 points at a point of 1.00 per 100.00
  BillOptions sale;
  sale.partyId = "p1";
  c.read(repositoryProvider)->createBill({line}, sale);

  struct Case {
    std::int64_t pricePaise;
    std::optional<LineDiscount> billDiscount;
    std::int64_t most;
    bool canUse;
  };
  // The most is the smaller of the balance and the whole points that fit in what is left of the
  // bill. 2000 paise would hold 20 points, so the balance of 10 decides; 780 − 250 = 530 holds 5,
  // just the minimum.
  const Case cases[] = {
      {2000, std::nullopt, 10, true},             // a 20.00 bill takes every point
      {780, std::nullopt, 7, true},               // 7.80 takes 7 whole points
      {780, LineDiscount{false, 250}, 5, true},   // 5.30 after the bill discount
      {780, LineDiscount{true, 5000}, 3, false},  // 3.90: below the minimum of 5
      {300, LineDiscount{false, 500}, 0, false},  // a discount above the goods
  };
  for (const auto& k : cases) {
    BillDraft bill = withRow("sale", k.pricePaise);
    bill.partyId = "p1";
    bill.billDiscount = k.billDiscount;
    // Each draft is new, so the balance is awaited again; checking earlier could read it as 0 and
    // make the cases without use pass for the wrong reason.
    ASSERT_TRUE(env.waitFor([&] { return model.points(bill).available == 10; }));
    EXPECT_EQ(model.points(bill).most, k.most) << k.pricePaise;
    EXPECT_EQ(model.points(bill).canUse, k.canUse) << k.pricePaise;
  }

  // An edit that redeemed points keeps them: their value is in the saved lines.
  BillDraft edit = withRow("sale", 2000);
  edit.partyId = "p1";
  Invoice saved;
  saved.pointsRedeemed = 6;
  edit.editing = saved;
  edit.pointsRedeemed = 6;
  EXPECT_TRUE(model.points(edit).kept);
  // The count stays 6, so kept cannot rest on the count alone: using the points again gives the
  // draft a value for them, and they no longer count as those of the saved bill.
  TotalsModel::usePoints(edit, 6, model.loyalty());
  EXPECT_FALSE(model.points(edit).kept) << "points used anew on the edit carry their value";
}

TEST_F(TotalsModelTest, ShippingRatesAreTheDistinctActiveRates) {
  // Six stored rates give four entries: the two at 18 % merge, the inactive 12 % is left out, and
  // 0 reads No GST. They come sorted by rate, as 0.25 % was inserted after 18 %.
  const auto rates = model.shippingRates(texts);
  std::vector<std::string> labels;
  for (const auto& r : rates) labels.push_back(r.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"No GST", "0.25%", "3%", "18%"}));
  // Whole rupees are written without decimals, and any paise with both digits.
  EXPECT_EQ(TotalsModel::amountText(150000), "1500");
  EXPECT_EQ(TotalsModel::amountText(150050), "1500.50");
}

}  // namespace
}  // namespace morvane::business_test
