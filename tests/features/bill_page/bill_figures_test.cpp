// The figures the bill page's blocks share: TDS and TCS, what is owed and paid now,
// short cash, commission, the taxes of the lines, and the two rules on rows.
#include "features/bill_page/bill_page_model.h"

#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/live/party_providers.h"
#include "app/live/setup_providers.h"
#include "features/godowns/godowns.h"

namespace morvane::business_test {
namespace {

// The members depend on each other in the order they are declared: the environment takes the
// session, c refers to its container, and the model reads through c. Changing the order would use
// a member before it is built.
class BillFiguresTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();
  BillPageModel model{c, BillRoute{}};

  void SetUp() override {
    auto db = c.read(databaseProvider);
    // The shop lies in state 07 and the party p1 in 27, so a bill to p1 is between states unless
    // its place is changed. TDS and TCS are both switched on.
    db->execute(
        "INSERT INTO business (id, name, state_code, gst_mode, tax_settings) VALUES "
        "(?, 'Shop A', '07', 'regular', '{\"tds\":true,\"tcs\":true}')",
        {std::string(kShopA)});
    // The three parties cover the cases of a commission: none, 250 hundredths of a percent, and a
    // flat 500000 paise.
    db->execute(
        "INSERT INTO parties (id, name, state_code, commission_kind, commission_value) VALUES "
        "('p1', 'Asha', '27', NULL, NULL), ('r1', 'Agent', NULL, 'percent', 250), "
        "('r2', 'Broker', NULL, 'amount', 500000)");
    // The providers get the new rows some time after they are written. Waiting for the switch and
    // for all three parties keeps a test from reading the state before them; if the wait fails,
    // the test body does not run.
    ASSERT_TRUE(env.waitFor([&] {
      const auto parties = c.read(partiesProvider(std::string()));
      return c.read(tdsTcsOnProvider(std::string("tcs"))) && parties.hasValue() &&
             parties.value().size() == 3;
    }));
  }
  // Only the two totals are set, since the figures tested with it are worked out from those and
  // not from the lines.
  static InvoiceResult result(std::int64_t subtotal, std::int64_t total) {
    InvoiceResult r;
    r.subtotalPaise = subtotal;
    r.totalPaise = total;
    return r;
  }
  // Bills belong to p1 unless a test passes no party for a walk-in customer.
  static BillDraft bill(const std::string& kind, bool cash = false,
                        std::optional<std::string> party = "p1") {
    BillDraft b(cash, kind, 1);
    b.partyId = std::move(party);
    return b;
  }
};

TEST_F(BillFiguresTest, TdsComesOffASaleAndTcsIsAddedToAPurchase) {
  auto sale = bill("sale");
  // The rate is in thousandths of a percent, so 1000 is 1 %. Of 1000050 paise that is 10000.5,
  // which becomes 100 whole rupees.
  sale.tdsTcsMilliPct = 1000;
  const auto taxed = std::optional<InvoiceResult>(result(1000050, 1180059));
  EXPECT_EQ(model.tdsTcs(sale, taxed), 10000) << "1 % of the value without GST, whole rupees";
  EXPECT_EQ(model.owed(sale, taxed), 1180059 - 10000);

  sale.tdsTcsPaise = 5000000;
  EXPECT_EQ(model.tdsTcs(sale, taxed), 1180059) << "a typed amount is at most the total";

  auto purchase = bill("purchase");
  // 0.1 % of 1180059 is about 1180 paise, or 11.80 rupees, which becomes 12. The amount is thus
  // rounded to the nearest rupee and not cut down to it.
  purchase.tdsTcsMilliPct = 100;
  EXPECT_EQ(model.tdsTcs(purchase, taxed), 1200) << "0.1 % of the total";
  EXPECT_EQ(model.owed(purchase, taxed), 1180059 + 1200);

  EXPECT_EQ(model.tdsTcs(bill("sale", true, std::nullopt), taxed), 0) << "no party, no TDS";
  // The sale still holds its typed amount here. Without a calculated bill there is no total to
  // hold it against, so it counts as 0.
  EXPECT_EQ(model.tdsTcs(sale, std::nullopt), 0);
  EXPECT_EQ(model.owed(sale, std::nullopt), 0);
}

TEST_F(BillFiguresTest, AnAmountKeptOnAnEditStillShowsWithTheSwitchOff) {
  c.read(databaseProvider)->execute("UPDATE business SET tax_settings = NULL");
  // The change in the table reaches the provider later, so the test waits until the switch reads
  // as off before asking the model.
  ASSERT_TRUE(env.waitFor([&] { return !c.read(tdsTcsOnProvider(std::string("tds"))); }));
  auto sale = bill("sale");
  EXPECT_FALSE(model.withholdShown(sale));
  // An amount already on the bill keeps the block visible and still counts. withholdOn stays
  // false, so the two questions must not be swapped.
  sale.tdsTcsPaise = 700;
  EXPECT_FALSE(model.withholdOn(sale));
  EXPECT_TRUE(model.withholdShown(sale));
  EXPECT_EQ(model.tdsTcs(sale, result(100000, 118000)), 700);
}

TEST_F(BillFiguresTest, ACashSaleReceivingLessHasShortCash) {
  struct Case {
    const char* received;
    std::optional<std::int64_t> shortCash;
    std::int64_t paidNow;
  };
  // The bill owes 52000. Short cash is the amount received, not the part missing: 500 rupees give
  // 50000. An empty box means 0 received, while no value means that the cash covers the bill; a
  // payment of 600 is counted only up to what is owed.
  const Case cases[] = {{"", 0, 0}, {"500", 50000, 50000}, {"600", std::nullopt, 52000}};
  for (const auto& k : cases) {
    auto cash = bill("sale", true, std::nullopt);
    cash.receivedText = k.received;
    EXPECT_EQ(model.shortCash(cash, 52000), k.shortCash) << k.received;
    EXPECT_EQ(model.paidNow(cash, 52000), k.paidNow) << k.received;
  }
  auto upi = bill("sale", true, std::nullopt);
  // The received box is just as empty here as in the first case, but it concerns cash. With UPI
  // there is no short cash.
  upi.payments.front().mode = "upi";
  EXPECT_EQ(model.shortCash(upi, 52000), std::nullopt);
  EXPECT_EQ(model.paidNow(upi, 52000), 52000) << "a cash bill pays in full";
}

TEST_F(BillFiguresTest, PaidNowIsWhatTheBoxesSayWithinWhatIsOwed) {
  auto credit = bill("sale");
  credit.receivedText = "300";
  EXPECT_EQ(model.paidNow(credit, 52000), 30000);
  credit.receivedText = "900";
  EXPECT_EQ(model.paidNow(credit, 52000), 52000);
  // With two payment rows their own boxes are added up and the received box, still at 900, is
  // ignored. The unreadable x counts as 0, leaving 10000.
  credit.payments = {BillPayment{"cash", std::nullopt, "100"},
                     BillPayment{"upi", std::nullopt, "x"}};
  EXPECT_EQ(model.paidNow(credit, 52000), 10000);

  auto edited = bill("sale");
  edited.editing = Invoice{};
  edited.receivedText = "300";
  EXPECT_EQ(model.paidNow(edited, 52000), 0) << "an edit pays nothing now";
  // A quotation takes no money, so an amount typed into the box has no effect.
  auto quote = bill("quotation");
  quote.receivedText = "300";
  EXPECT_EQ(model.paidNow(quote, 52000), 0);
}

TEST_F(BillFiguresTest, TheReferrersCommissionIsCutToTheSubtotal) {
  const auto taxed = std::optional<InvoiceResult>(result(100000, 118000));
  // p1 has no commission kind and is not offered, which leaves r1 and r2.
  EXPECT_EQ(model.referrers().size(), 2u);
  auto sale = bill("sale");
  sale.referrerId = "r1";
  EXPECT_EQ(model.commission(sale, taxed), 2500) << "250 bp of 1,000";
  sale.referrerId = "r2";
  EXPECT_EQ(model.commission(sale, taxed), 100000) << "a flat 5,000 on 1,000";
  sale.commissionPaise = 700;
  EXPECT_EQ(model.commission(sale, taxed), 700) << "a kept commission wins";

  // The kept 700 has to go first, as it would win over whatever the next referrer gives.
  sale.commissionPaise.reset();
  sale.referrerId = "p1";
  EXPECT_EQ(model.commission(sale, taxed), 0) << "a party without a commission kind";
  // r1 earned 2500 on the sale with the same figures. A purchase pays no commission, whoever is
  // named on it.
  auto purchase = bill("purchase");
  purchase.referrerId = "r1";
  EXPECT_EQ(model.commission(purchase, taxed), 0);
}

TEST_F(BillFiguresTest, ThePartiesAreReadOnceForEachChangeOfTheirList) {
  const auto first = model.parties();
  ASSERT_TRUE(first->valueOrNull());
  // The handles themselves are compared, not the lists behind them, so a second reading with equal
  // contents would fail here.
  EXPECT_EQ(model.parties(), first) << "the blocks share one reading";
  const auto sale = bill("sale", false, "p9");
  EXPECT_EQ(model.place(sale), "07") << "an unknown party leaves the business's state";
  c.read(databaseProvider)
      ->execute("INSERT INTO parties (id, name, state_code) VALUES ('p9', 'Meena', '29')");
  // place() is asked again on each round of the wait. It has to pick up the new list by itself,
  // with nothing telling the model to read again.
  ASSERT_TRUE(env.waitFor([&] { return model.place(sale) == "29"; }))
      << "the new list is read once it arrives";
  EXPECT_NE(model.parties(), first);
  // A change brings a new list instead of altering the old one, so a block still holding the
  // earlier handle sees its three parties undisturbed.
  EXPECT_EQ(first->valueOrNull()->size(), 3u) << "a list handed out stays as it was";
}

TEST_F(BillFiguresTest, ThePlaceDecidesWhetherTheTaxIsInterState) {
  auto sale = bill("sale");
  // One piece at 10000 paise with 18 % on top: the tax is 1800, charged whole as IGST between
  // states or as two halves of 900 within one.
  BillLine line;
  line.name = "Tea";
  line.qtyMilli = 1000;
  line.unitPricePaise = 10000;
  line.taxRateBp = 1800;
  EXPECT_EQ(model.place(sale), std::optional<std::string>("27")) << "the party's state";
  auto taxed = model.preview(sale, {line});
  ASSERT_TRUE(taxed);
  EXPECT_EQ(taxed->igstPaise, 1800);

  // A place set on the bill goes before the party's state. 07 is the shop's own, so the same line
  // is now taxed within the state.
  sale.placeOfSupply = "07";
  taxed = model.preview(sale, {line});
  ASSERT_TRUE(taxed);
  EXPECT_EQ(taxed->igstPaise, 0);
  EXPECT_EQ(taxed->cgstPaise, 900);

  EXPECT_EQ(model.place(bill("sale", true, std::nullopt)), std::optional<std::string>("07"));
  // With no lines there is nothing to calculate, and the preview is left without a value, as it is
  // for the negative quantity below.
  EXPECT_FALSE(model.preview(sale, {}));
  line.qtyMilli = -1;
  EXPECT_FALSE(model.preview(sale, {line})) << "lines the calculator refuses";
}

TEST_F(BillFiguresTest, ANewBillTakesTheDefaultSalesmanOnceAndTheCounterGodownEachTime) {
  auto db = c.read(databaseProvider);
  // The staff row is tied to u1, the user of the test's session, which is how it becomes the
  // default salesman.
  db->execute("INSERT INTO staff (id, name, user_id) VALUES ('s1', 'Anil', 'u1')");
  db->execute("UPDATE business SET multi_godown = 1");
  db->execute("INSERT INTO godowns (id, name, kind, is_active) VALUES ('g1', 'Back', 'godown', 1)");
  auto sale = bill("sale");
  // Asking for the salesman writes him into the draft and marks him as set. The mark is what later
  // tells a salesman who was removed from one who was never looked up.
  ASSERT_TRUE(env.waitFor([&] { return model.salesmanOf(sale).has_value(); }));
  EXPECT_EQ(sale.salesmanId, std::optional<std::string>("s1"));
  EXPECT_TRUE(sale.salesmanSet);
  sale.salesmanId.reset();
  EXPECT_EQ(model.salesmanOf(sale), std::nullopt) << "a chosen none stays none";

  c.read(counterGodownProvider);
  c.notifier(counterGodownProvider).set(std::string("g1"));
  ASSERT_TRUE(env.waitFor([&] { return model.godownOf(sale).has_value(); }));
  EXPECT_EQ(sale.godownId, std::optional<std::string>("g1"));
  EXPECT_FALSE(sale.godownSet) << "looked up again on every call";
  // The counter's godown is not marked as set on the bill, so clearing it at the counter clears
  // the bill's as well.
  c.notifier(counterGodownProvider).set(std::nullopt);
  EXPECT_EQ(model.godownOf(sale), std::nullopt);

  EXPECT_EQ(model.firmOf(sale), std::nullopt) << "no firms: the current firm is none";
  // With firmSet true the bill's own firm is returned, though the business has no firm of that id.
  sale.firmId = "f2";
  sale.firmSet = true;
  EXPECT_EQ(model.firmOf(sale), std::optional<std::string>("f2"));
}

TEST_F(BillFiguresTest, WhoTurnsTypedRowsIntoProductsAndWhichRowsNeedSerials) {
  struct Case {
    std::vector<std::string> rights;
    bool sale, purchase;
  };
  // The stock or items right is enough for both kinds of bill. The purchases right works on the
  // buying side alone, where a purchase order counts too, and billing gives neither.
  const Case cases[] = {{{"stock"}, true, true},
                        {{"items"}, true, true},
                        {{"purchases"}, false, true},
                        {{"billing"}, false, false}};
  for (const auto& k : cases) {
    EXPECT_EQ(BillPageModel::typedBecomesProduct(bill("sale"), k.rights), k.sale) << k.rights[0];
    EXPECT_EQ(BillPageModel::typedBecomesProduct(bill("purchase_order"), k.rights), k.purchase)
        << k.rights[0];
  }

  // A row needs serials when its product tracks both serials and stock and the bill moves goods. A
  // challan does and a quotation does not, so the kind matters as much as the product.
  ItemStock phone;
  phone.item.trackSerials = true;
  phone.item.trackStock = true;
  BillRow row(phone);
  EXPECT_TRUE(BillPageModel::serialRow(bill("delivery_challan"), row));
  EXPECT_FALSE(BillPageModel::serialRow(bill("quotation"), row));
  row.item->item.trackStock = false;
  EXPECT_FALSE(BillPageModel::serialRow(bill("sale"), row)) << "no stock, no serials";
  // A row without a product has nothing that could ask for serials, so the missing item has to be
  // checked before its settings are read.
  EXPECT_FALSE(BillPageModel::serialRow(bill("sale"), BillRow()));
}

}  // namespace
}  // namespace morvane::business_test
