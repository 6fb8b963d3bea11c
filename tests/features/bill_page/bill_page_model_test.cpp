// The bill page's state over an open business: which tab a route shows, bills made from
// saved documents and opened for an edit, and what choosing a party fills in, with
// reads that come back too late dropped.
#include "features/bill_page/bill_page_model.h"

#include <gtest/gtest.h>

#include "app/business/business_row_providers.h"
#include "app/business/business_test_env.h"
#include "app/business/repository_provider.h"
#include "app/live/setup_providers.h"
#include "data/repositories/billing/repository_errors.h"

namespace morvane::business_test {
namespace {

class BillPageTest : public ::testing::Test {
 protected:
  Session base = sessionWith({person("u1", {kShopA})}, "u1", shop(kShopA));
  BusinessEnv env{base};
  ProviderContainer& c = env.container();

  // Runs before each test on a fresh fixture, so changes a test makes to these rows do not reach
  // the next one.
  void SetUp() override {
    auto db = c.read(databaseProvider);
    db->execute("INSERT INTO business (id, name, state_code) VALUES (?, 'Shop A', '07')",
                {std::string(kShopA)});
    db->execute(
        "INSERT INTO items (id, name, unit, sale_price_paise, price_includes_tax) VALUES "
        "('tea', 'Tea', 'pcs', 10000, 1), ('rice', 'Rice', 'kg', 5000, 1)");
    // The parties differ in what they leave out: p1 has a pincode but no shipping address, p2 has
    // a shipping address with blanks around it but no pincode, and s1 has no address at all. The
    // address test depends on these gaps.
    db->execute(
        "INSERT INTO parties (id, name, type, address, pincode, shipping_address, state_code) "
        "VALUES ('p1', 'Asha', 'customer', '12 MG Road', '560001', NULL, '07'), "
        "('p2', 'Ravi', 'customer', 'Park St', NULL, ' Dock 3 ', '07'), "
        "('s1', 'Mills', 'supplier', NULL, NULL, NULL, '07')");
  }

  // Quantities are in thousandths and money in paise, so 10000 as `qtyMilli` is 10 pieces. An item
  // other than "tea" is named Rice, so a line for something else needs its name set afterwards.
  static BillLine line(const std::string& item, std::int64_t qtyMilli, std::int64_t pricePaise,
                       std::int64_t discountPaise = 0) {
    BillLine l;
    l.itemId = item;
    l.name = item == "tea" ? "Tea" : "Rice";
    l.unit = "pcs";
    l.qtyMilli = qtyMilli;
    l.unitPricePaise = pricePaise;
    l.discountPaise = discountPaise;
    return l;
  }
  std::string save(const std::vector<BillLine>& lines, BillOptions options) {
    return c.read(repositoryProvider)->createBill(lines, options);
  }
  // Party p1 is the default. A document without a party must pass `std::nullopt` explicitly.
  static BillOptions kind(const std::string& type, std::optional<std::string> party = "p1") {
    BillOptions o;
    o.type = type;
    o.partyId = std::move(party);
    return o;
  }
  std::unique_ptr<BillPageModel> page(BillRoute route) {
    auto model = std::make_unique<BillPageModel>(c, std::move(route));
    // Set before `open()`, so that an error raised while opening fails the test with its own
    // message and not just with a timeout later on.
    model->setOnError([](std::exception_ptr e) {
      try {
        std::rethrow_exception(e);
      } catch (const std::exception& x) {
        ADD_FAILURE() << x.what();
      }
    });
    model->open();
    return model;
  }
  // The open tabs belong to the container, not to a page model, so they are still there after a
  // model is reset. Several tests rely on this to come back to the same draft.
  const std::vector<BillDraftPtr>& open() { return c.notifier(openBillsProvider).bills(); }
  // Waits until the active bill's first row holds a product or a name.
  bool waitForRows(BillPageModel& model) {
    return env.waitFor([&] {
      auto d = model.draft();
      return d && !d->filled().empty();
    });
  }
};

TEST_F(BillPageTest, AnUntouchedTabOfTheRoutesKindIsReused) {
  auto first = page({.kind = "quotation"});
  const auto quotation = first->draft();
  // Waits for the number before the page goes, so the quotation is fully set up but still
  // untouched when the second page looks for a tab.
  ASSERT_TRUE(env.waitFor([&] { return first->numberText().has_value(); }));
  first.reset();

  auto again = page({.kind = "quotation"});
  EXPECT_EQ(again->draft(), quotation);
  // One row with text is enough for the tab to count as used. The next page then opens a second
  // quotation, numbered 2 although the first is not saved.
  quotation->rows[0]->text = "Tea";
  again.reset();

  auto third = page({.kind = "quotation"});
  EXPECT_NE(third->draft(), quotation) << "a tab holding a row is not reused";
  EXPECT_EQ(third->draft()->number, 2);
  EXPECT_EQ(open().size(), 2u);
}

TEST_F(BillPageTest, AReusedCashTabTakesTheRoutesPartyAndKeepsItsCashFlag) {
  auto counter = page({.kind = "sale"});
  const auto bill = counter->draft();
  ASSERT_TRUE(bill->cash);
  counter.reset();

  auto withParty = page({.kind = "sale", .party = "p1"});
  EXPECT_EQ(withParty->draft(), bill);
  EXPECT_EQ(bill->partyId, std::optional<std::string>("p1"));
  EXPECT_TRUE(bill->cash) << "the route gave no cash flag";
  // The party's id is on the draft at once, but the name comes from a read that finishes later,
  // hence the wait.
  ASSERT_TRUE(env.waitFor([&] { return bill->partyName == "Asha"; }));
}

TEST_F(BillPageTest, ABillFromASaleOrderTakesWhatIsStillToDeliver) {
  const std::string order =
      save({line("tea", 10000, 10000, 5000), line("rice", 1000, 5000)}, kind("sale_order"));
  // Naming the order as the source is what makes this sale count against it: 4 of the 10 tea and
  // the single rice are then delivered.
  BillOptions billed = kind("sale");
  billed.sourceDocumentId = order;
  save({line("tea", 4000, 10000), line("rice", 1000, 5000)}, billed);

  auto model = page({.kind = "sale", .from = order});
  ASSERT_TRUE(waitForRows(*model));
  const auto bill = model->draft();
  const auto rows = bill->filled();
  ASSERT_EQ(rows.size(), 1u) << "the fully billed rice is left out";
  EXPECT_EQ(rows[0]->item->item.id, "tea");
  EXPECT_EQ(rows[0]->qtyMilli, 6000);
  EXPECT_EQ(rows[0]->pricePaise, 10000);
  // The discount follows the quantity left: 5000 paise on 10 pieces gives 5000 × 6 / 10 = 3000 on
  // the remaining 6.
  EXPECT_EQ(rows[0]->discount, (LineDiscount{false, 3000}));
  EXPECT_TRUE(rows[0]->priceSet && rows[0]->discountSet);
  EXPECT_EQ(rows[0]->qtyCell, "6");
  EXPECT_FALSE(rows[0]->sourceLineId) << "only a challan's lines are billed by line";
  EXPECT_TRUE(rows[0]->orderLineId.has_value());
  // The order names a party, so the bill opens on credit. A challan without a party, tested below,
  // opens as cash.
  EXPECT_FALSE(bill->cash);
  EXPECT_EQ(bill->fromDocumentId, std::optional<std::string>(order));
  // An empty row stays at the end for the next entry; `filled()` leaves it out, which is why the
  // count above is 1.
  EXPECT_TRUE(bill->rows.back()->isEmpty());
}

TEST_F(BillPageTest, ABillFromAnOrderDeliversItsLinesByIdSoNothingIsBilledTwice) {
  // A line without a product has no item id to be matched by, so it can be marked as delivered
  // just through the id of its order line.
  BillLine wrap = line("tea", 2000, 1500);
  wrap.itemId.reset();
  wrap.name = "Gift wrap";
  const std::string order = save({line("tea", 3000, 10000), wrap}, kind("sale_order"));

  auto first = page({.kind = "sale", .from = order});
  ASSERT_TRUE(waitForRows(*first));
  const auto bill = first->draft();
  ASSERT_EQ(bill->filled().size(), 2u);
  BillOptions billed = kind("sale");
  // The draft's lines and source are saved through the repository, so the stored links come from
  // what the draft itself carries.
  billed.sourceDocumentId = bill->fromDocumentId;
  const std::string made = save(bill->lines("Shipping", {}), billed);
  first.reset();

  const auto stored = c.read(queriesProvider)->billNow(made)->lines;
  const auto ordered = c.read(queriesProvider)->billNow(order)->lines;
  ASSERT_EQ(stored.size(), 2u);
  // Lines keep their order, so the stored line at each index must point to the order line at the
  // same index.
  for (std::size_t i = 0; i < stored.size(); ++i)
    EXPECT_EQ(stored[i].sourceLineId, std::optional<std::string>(ordered[i].id));
  for (const auto& p : c.read(queriesProvider)->orderPending(order))
    EXPECT_EQ(p.pendingMilli, 0) << p.line.name << " stays pending";
  EXPECT_TRUE(c.read(repositoryProvider)->billsFromOrders({order}).empty());

  // Editing the bill keeps each row's order line, without treating it as a challan's.
  auto edit = page({.id = made});
  // The edit is loaded after `open()` returns, so this waits for both the invoice and its two
  // rows.
  ASSERT_TRUE(env.waitFor([&] {
    auto d = edit->draft();
    return d && d->editing && d->filled().size() == 2;
  }));
  for (const auto& row : edit->draft()->filled()) {
    // The stored line has one `sourceLineId`, whatever its source was. On loading it has to land
    // in `orderLineId` when the source is an order, since the draft's `sourceLineId` is for a
    // challan's lines.
    EXPECT_TRUE(row->orderLineId.has_value());
    EXPECT_FALSE(row->sourceLineId);
  }
}

TEST_F(BillPageTest, ABillFromAChallanBillsItsLinesAndKeepsAWalkInCustomer) {
  BillOptions slip = kind("delivery_challan", std::nullopt);
  slip.cashCustomerName = "Walk-in";
  const std::string challan = save({line("tea", 2000, 10000)}, slip);
  // The product is deleted after the challan is saved, so the row has to take its name from the
  // saved line and not from the product.
  c.read(databaseProvider)->execute("UPDATE items SET deleted_at = 1 WHERE id = 'tea'");

  auto model = page({.kind = "sale", .from = challan});
  ASSERT_TRUE(waitForRows(*model));
  const auto bill = model->draft();
  const auto rows = bill->filled();
  ASSERT_EQ(rows.size(), 1u);
  const auto detail = c.read(queriesProvider)->billNow(challan);
  EXPECT_EQ(rows[0]->sourceLineId, std::optional<std::string>(detail->lines[0].id));
  EXPECT_FALSE(rows[0]->item) << "a deleted product leaves a row by name";
  EXPECT_EQ(rows[0]->text, "Tea");
  EXPECT_TRUE(bill->cash);
  EXPECT_EQ(bill->partyName, "Walk-in");
}

TEST_F(BillPageTest, AnEditKeepsItsPlaceOfSupplyPointsAndRoundOff) {
  // Price, saved flag and the flag expected on loading. 10050 less the discount of 500 leaves 9550
  // paise, not whole rupees, so the saved flag comes back as it was. 10000 less 500 leaves 9500,
  // whole rupees, where rounding changes nothing and the bill loads with it on.
  struct Case {
    bool roundOff;
    std::int64_t pricePaise;
    bool expected;
  };
  for (const auto& k :
       {Case{false, 10050, false}, Case{true, 10050, true}, Case{false, 10000, true}}) {
    BillOptions sale = kind("sale");
    // Differs from the party's own state '07', so a value filled in again from the party would
    // show up as a failure.
    sale.placeOfSupply = "27";
    sale.roundOff = k.roundOff;
    const std::string id = save({line("tea", 1000, k.pricePaise, 500)}, sale);
    // Points and TDS are written straight into the saved row, so the test depends on how they are
    // loaded and not on how a sale computes them. The amount of 0 beside a rate is the case
    // checked below.
    c.read(databaseProvider)
        ->execute(
            "UPDATE invoices SET points_redeemed = 50, tds_rate_id = 't1', tds_milli_pct = 1000,"
            " tds_paise = 0 WHERE id = ?",
            {id});

    auto model = page({.id = id});
    ASSERT_TRUE(env.waitFor([&] {
      auto d = model->draft();
      return d && d->editing && d->editing->id == id;
    }));
    const auto bill = model->draft();
    EXPECT_EQ(bill->roundOff, k.expected) << k.pricePaise;
    EXPECT_EQ(bill->placeOfSupply, std::optional<std::string>("27"));
    EXPECT_EQ(bill->pointsRedeemed, 50);
    EXPECT_EQ(bill->pointsPaise, 0) << "the points are inside the saved discounts";
    EXPECT_EQ(bill->filled()[0]->discount, (LineDiscount{false, 500}));
    EXPECT_EQ(bill->filled()[0]->lineId,
              std::optional<std::string>(c.read(queriesProvider)->billNow(id)->lines[0].id));
    EXPECT_EQ(bill->tdsTcsRateId, std::optional<std::string>("t1"));
    EXPECT_FALSE(bill->tdsTcsPaise) << "an amount of 0 is worked out again";
    EXPECT_TRUE(bill->tdsTcsSet);
    ASSERT_TRUE(env.waitFor([&] { return model->numberText() == bill->editingNumber; }));

    auto twice = page({.id = id});
    EXPECT_EQ(twice->draft(), bill) << "an edit already open is only brought forward";
    // Tabs outlive the page models, so the edit is closed here to let the next case start without
    // it.
    c.notifier(openBillsProvider).close(*bill);
  }
}

// A bill inside the closed books is refused as it opens, before anything is typed, and no
// tab is opened for it; the books reopened, the same bill opens for editing.
TEST_F(BillPageTest, ABillInTheClosedBooksIsRefusedAsItOpens) {
  BillOptions sale = kind("sale");
  sale.date = "2024-05-01";
  const std::string id = save({line("tea", 1000, 10000)}, sale);
  // The books are closed after the sale is saved, so the refusal can come just from opening it.
  // The bill's date, 2024-05-01, lies before the closing date.
  c.read(databaseProvider)->execute("UPDATE business SET books_closed_until = '2024-05-31'");
  // The model must not open until the provider shows the closing date; with the earlier row still
  // in place the bill could be let through.
  ASSERT_TRUE(env.waitFor([&] {
    const auto row = c.read(businessProvider);
    return row.valueOrNull() && *row.valueOrNull() && (*row.valueOrNull())->booksClosedUntil;
  }));
  std::optional<std::string> refused;
  // Built by hand because `page()` opens the model at once, which leaves no moment to set the
  // handler for a refusal.
  auto model = std::make_unique<BillPageModel>(c, BillRoute{.kind = "sale", .id = id});
  model->setOnEditRefused([&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const PeriodClosed& closed) {
      refused = closed.closedUntil();
    } catch (...) {
      // Another error is recorded as well, so the wait below ends and the comparison fails with
      // "other" in place of a timeout.
      refused = "other";
    }
  });
  model->open();
  ASSERT_TRUE(env.waitFor([&] { return refused.has_value(); }));
  EXPECT_EQ(refused, "2024-05-31");
  EXPECT_TRUE(open().empty());

  c.read(databaseProvider)->execute("UPDATE business SET books_closed_until = NULL");
  ASSERT_TRUE(env.waitFor([&] {
    const auto row = c.read(businessProvider);
    return row.valueOrNull() && *row.valueOrNull() && !(*row.valueOrNull())->booksClosedUntil;
  }));
  auto again = page({.id = id});
  EXPECT_TRUE(env.waitFor([&] { return again->draft() && again->draft()->editing; }));
}

TEST_F(BillPageTest, AnEditedPurchaseLoadsItsTcs) {
  const std::string id = save({line("tea", 1000, 10000)}, kind("purchase", "s1"));
  // Both a TCS and a TDS rate are stored, so loading the wrong pair would give 't1'. The amount of
  // 1000 is kept as saved, unlike the 0 in the sale above.
  c.read(databaseProvider)
      ->execute(
          "UPDATE invoices SET tcs_rate_id = 'c1', tcs_milli_pct = 100, tcs_paise = 1000, "
          "tds_rate_id = 't1' WHERE id = ?",
          {id});
  // The route carries just the id; the kind "purchase" comes from the saved document.
  auto model = page({.id = id});
  ASSERT_TRUE(env.waitFor([&] { return model->draft() && model->draft()->editing; }));
  const auto bill = model->draft();
  EXPECT_EQ(bill->kind, "purchase");
  EXPECT_FALSE(bill->cash);
  EXPECT_EQ(bill->tdsTcsRateId, std::optional<std::string>("c1"));
  EXPECT_EQ(bill->tdsTcsMilliPct, 100);
  EXPECT_EQ(bill->tdsTcsPaise, std::optional<std::int64_t>(1000));
}

TEST_F(BillPageTest, APartysAddressFillsOnlyABlankBoxAndGoesWithIt) {
  auto model = page({.kind = "sale"});
  const auto bill = model->draft();
  model->setParty(bill, "p1");
  // The address and pincode are joined into one text with " - " between them. p2 has no pincode,
  // so its address stands alone as "Park St".
  ASSERT_TRUE(env.waitFor([&] { return bill->billingAddress == "12 MG Road - 560001"; }));
  EXPECT_EQ(bill->partyName, "Asha");

  model->setParty(bill, "p2");
  ASSERT_TRUE(env.waitFor([&] { return bill->partyName == "Ravi"; }));
  EXPECT_EQ(bill->billingAddress, "Park St") << "the first party's address went with it";
  // The stored ' Dock 3 ' loses its outer blanks when it is filled in.
  EXPECT_EQ(bill->shippingAddress, "Dock 3");

  // The box now holds something other than what p2 put there, so it counts as typed and outlasts
  // the changes of party that follow.
  bill->billingAddress = "Shop 4, Market Rd";
  model->setParty(bill, "p1");
  ASSERT_TRUE(env.waitFor([&] { return bill->partyName == "Asha"; }));
  EXPECT_EQ(bill->billingAddress, "Shop 4, Market Rd") << "a typed address stays";
  // "Dock 3" came from p2 and was not edited, so it goes with p2; p1 has no shipping address to
  // replace it.
  EXPECT_EQ(bill->shippingAddress, "");

  bill->placeOfSupply = "27";
  // Removing the party takes effect within the call, as there is no row to read, so the checks
  // follow without a wait.
  model->setParty(bill, std::nullopt);
  EXPECT_EQ(bill->billingAddress, "Shop 4, Market Rd");
  EXPECT_FALSE(bill->placeOfSupply);
}

TEST_F(BillPageTest, APartysRowArrivingAfterAnotherChoiceOrAfterThePageWentIsDropped) {
  auto model = page({.kind = "sale"});
  const auto bill = model->draft();
  model->setParty(bill, "p1");
  // Comes straight after the first choice with no events run between them, so p1's row is still on
  // its way when the party is removed.
  model->setParty(bill, std::nullopt);
  // There is no change to wait for when nothing should happen, so the test lets a late read have
  // its time and then looks.
  env.settle(300);
  EXPECT_EQ(bill->partyName, "");
  EXPECT_EQ(bill->billingAddress, "");

  model->setParty(bill, "p1");
  // The draft outlives the model, so a read that still wrote to it after the page went would be
  // visible here.
  model.reset();
  env.settle(300);
  EXPECT_EQ(bill->billingAddress, "") << "the page went before the row came";
}

TEST_F(BillPageTest, ASaleTakesThePartysDefaultTdsRateWhileItIsActiveAndTdsIsOn) {
  auto db = c.read(databaseProvider);
  db->execute(
      "INSERT INTO tds_tcs_rates (id, kind, name, rate_milli_pct, is_active) VALUES "
      "('t1', 'tds', 'Contracts', 1000, 1), ('t2', 'tds', 'Old', 2000, 0)");
  db->execute("UPDATE parties SET tds_rate_id = 't1' WHERE id = 'p1'");
  db->execute("UPDATE parties SET tds_rate_id = 't2' WHERE id = 'p2'");
  auto model = page({.kind = "sale"});
  const auto bill = model->draft();

  model->setParty(bill, "p1");
  ASSERT_TRUE(env.waitFor([&] { return bill->partyName == "Asha"; }));
  // The name has arrived, but a rate could still follow it, so the test waits a little longer
  // before saying that none was taken.
  env.settle(200);
  EXPECT_FALSE(bill->tdsTcsRateId) << "TDS is off for the business";

  db->execute("UPDATE business SET tax_settings = '{\"tds\":true}'");
  // The setting reaches the page through a provider. Choosing a party before it turns on would
  // repeat the case above and leave the inactive rate untested.
  ASSERT_TRUE(env.waitFor([&] { return c.read(tdsTcsOnProvider(std::string("tds"))); }));
  model->setParty(bill, "p2");
  ASSERT_TRUE(env.waitFor([&] { return bill->partyName == "Ravi"; }));
  env.settle(200);
  EXPECT_FALSE(bill->tdsTcsRateId) << "an inactive rate is not taken";

  model->setParty(bill, "p1");
  ASSERT_TRUE(env.waitFor([&] { return bill->tdsTcsRateId == std::optional<std::string>("t1"); }));
  EXPECT_EQ(bill->tdsTcsMilliPct, 1000);
  // The rate came from the party and not from the user, so it is left unmarked. That is what lets
  // it be removed with the party below, whereas a rate loaded from a saved bill is marked as set.
  EXPECT_FALSE(bill->tdsTcsSet);

  model->setParty(bill, std::nullopt);
  EXPECT_FALSE(bill->tdsTcsRateId) << "a rate the user did not choose goes with the party";
}

TEST_F(BillPageTest, RowsArePricedAgainOnceThePartysPricesArrive) {
  auto db = c.read(databaseProvider);
  db->execute("UPDATE business SET item_settings = '{\"party_prices\":true}'");
  db->execute(
      "INSERT INTO party_prices (id, party_id, item_id, price_paise, includes_tax) "
      "VALUES ('pp1', 'p1', 'tea', 9000, 1)");
  auto model = page({.kind = "sale"});
  const auto bill = model->draft();
  // Filled in by hand to match the 'tea' row of `SetUp`, so the product can be chosen without
  // waiting for a read.
  ItemStock tea;
  tea.item.id = "tea";
  tea.item.name = "Tea";
  tea.item.unit = "pcs";
  tea.item.kind = "product";
  tea.item.salePricePaise = 10000;
  tea.item.priceIncludesTax = true;
  // Chosen before there is a party, so the row starts at the list price of 10000.
  RowRules::choose(*bill->rows[0], tea, model->context(*bill));
  EXPECT_EQ(bill->rows[0]->pricePaise, 10000);

  model->setParty(bill, "p1");
  // The row is not touched again by the test: the party's prices arriving must by themselves move
  // it from 10000 to 9000.
  ASSERT_TRUE(env.waitFor([&] { return bill->rows[0]->pricePaise == 9000; }));
  ASSERT_EQ(model->context(*bill).prices.size(), 1u);
  EXPECT_TRUE(model->context(*bill).prices[0].own);
}

}  // namespace
}  // namespace morvane::business_test
