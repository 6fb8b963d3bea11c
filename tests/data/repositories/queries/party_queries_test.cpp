// Party balances and statements over the ledger lines the operation log writes, loyalty
// figures, containers held and the prices a bill line can start from.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/repositories/queries/query_fixture.h"
#include "data/store/local_store.h"
#include "data/store/store_fixture.h"

namespace morvane::query_test {
namespace {

// A small business written through the operation log: two customers, bills, a payment,
// a bill in the recycle bin and a cancelled bill.
class PartyLedger : public QueryTest {
 protected:
  // The callable handed to the store returns one fixed moment, so nothing the store takes from it
  // depends on when the test runs.
  LocalStore store{*db, [] { return DateTime(1'700'000'000); }};
  int ops_ = 0;

  // Writes one operation the way the tests of this class change data. The counter goes up in the
  // first initializer, and braced initializers run left to right, so the id and the clock string
  // of one operation carry the same count: the first gets op-1 and 0000000001001-0000-a. Adding
  // 1000 keeps the number at four digits, so text order is also the order of recording.
  void record(std::string entity, std::string id, std::string type, Payload payload) {
    store.record(SyncOp{"op-" + std::to_string(++ops_), std::move(entity), std::move(id),
                        std::move(type), std::move(payload),
                        "000000000" + std::to_string(1000 + ops_) + "-0000-a", "u1"});
  }
  // Finalizes a bill with one line of item-1. The tests below rely on such a bill coming to 11,800
  // paise and taking 2,000 milli of stock. Without a godown the key is left out of the payload
  // altogether, and the stock is then found under nullopt.
  void sale(const std::string& id, int number, const std::string& date, const std::string& party,
            std::optional<std::string> godown = std::nullopt) {
    Payload p = store_test::bill("sale", {store_test::line(id + "-l1", "item-1")}, date, party);
    p["number"] = number;
    if (godown) p["godown_id"] = *godown;
    record("invoice", id, "finalize", p);
  }

  // The order matters: the parties and the item come before the bills that name them, and each
  // later change comes after the bill it touches. The business and the series are put straight
  // into their tables, the rest goes through record().
  void SetUp() override {
    put(db->business(), businessRow());
    put(db->invoiceSeries(), seriesRow("series-1", "INV"));
    record("party", "party-1", "create", {{"name", "Ravi"}, {"type", "customer"}});
    record("party", "party-2", "create", {{"name", "Meena"}, {"type", "customer"}});
    record("item", "item-1", "create", {{"name", "Soap"}, {"track_stock", true}});
    sale("b1", 1, "2025-04-10", "party-1");
    sale("b2", 2, "2025-04-11", "party-1", "g-1");
    sale("b3", 3, "2025-04-12", "party-1", "g-1");
    sale("b4", 4, "2025-04-12", "party-2");
    // Allocated in full to b1, so party-1 owes 11,800 - 5,000 = 6,800 on it. There is no receipt
    // number, which is why the statement later shows the mode as the reference.
    record("payment", "pay1", "create",
           {{"party_id", "party-1"},
            {"direction", "in"},
            {"mode", "upi"},
            {"amount_paise", 5'000},
            {"paid_on", "2025-04-11"},
            {"allocations", {{{"id", "a1"}, {"invoice_id", "b1"}, {"amount_paise", 5'000}}}}});
    // The base version is the one this change starts from. A bill that was only finalized stands
    // at 1; the edit test below goes on to 2 after its first edit.
    record("invoice", "b2", "delete",
           {{"base_version", 1}, {"deleted_at", "2025-04-13T10:00:00Z"}});
    record("invoice", "b3", "cancel", {{"cancelled_at", "2025-04-14T10:00:00Z"}});
  }

  // Reads the balance from the raw lines, past the queries under test, so it can serve as their
  // yardstick. Debit less credit is positive when the party owes the business, and coalesce turns
  // the NULL sum of a party without lines into 0.
  std::int64_t ledgerBalance(const std::string& party) {
    return sql::intOf(
        db->query("SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries "
                  "WHERE party_id = ?",
                  {party})
            .at(0),
        "b");
  }
};

TEST_F(PartyLedger, BalancesAreTheSumsOfTheLedgerLines) {
  const auto list = q.parties().now();
  // Stops the test here on a wrong size, since the indexes below would otherwise read past the
  // end. The order is by name, so Meena is at 0 and Ravi at 1 although Ravi was recorded first.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].party.name, "Meena");
  // Agreement with the ledger alone would not show a wrongly written ledger, so the literal
  // figures after this loop pin the amounts as well.
  for (const auto& p : list) EXPECT_EQ(p.balancePaise, ledgerBalance(p.party.id)) << p.party.name;
  // b1 less the payment; b2 binned and b3 cancelled net to nothing.
  EXPECT_EQ(list[1].balancePaise, 11'800 - 5'000);
  EXPECT_EQ(list[0].balancePaise, 11'800);
  // The bill and the payment detail each carry the party's balance, and it has to agree with the
  // list: 6,800 in both.
  EXPECT_EQ(q.bill("b1").now()->partyBalancePaise, 11'800 - 5'000);
  EXPECT_EQ(q.payment("pay1").now()->partyBalancePaise, 11'800 - 5'000);
}

TEST_F(PartyLedger, StatementLeavesOutTheRecycleBinAndKeepsCancelledBills) {
  const auto rows = q.statement("party-1").now();
  // The same lines read straight from the ledger, without the binned bill's.
  const auto ledger = db->query(
      "SELECT entry_date, source_type, source_id, debit_paise - credit_paise AS amount FROM "
      "ledger_entries WHERE party_id = 'party-1' AND source_id <> 'b2' ORDER BY entry_date, "
      "rowid");
  // The loop below indexes both lists with one counter, so their sizes must agree first. Entries
  // of one day are compared in rowid order, the order in which they were written.
  ASSERT_EQ(rows.size(), ledger.size());
  // The balance runs over the shown rows only: b1 gives 11,800, pay1 brings it to 6,800, b3 to
  // 18,600 and its cancellation back to 6,800.
  std::int64_t running = 0;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    running += sql::intOf(ledger[k], "amount");
    EXPECT_EQ(rows[k].sourceId, sql::textOf(ledger[k], "source_id"));
    EXPECT_EQ(rows[k].sourceType, sql::textOf(ledger[k], "source_type"));
    EXPECT_EQ(rows[k].amountPaise, sql::intOf(ledger[k], "amount"));
    EXPECT_EQ(rows[k].balancePaise, running);
  }
  std::vector<std::string> references;
  for (const auto& r : rows) references.push_back(r.sourceId + ":" + r.reference);
  // A cancelled bill stays as two rows, the bill and its reversal, under the same number. A bill's
  // reference is the series prefix with the number padded to four digits.
  EXPECT_EQ(references,
            (std::vector<std::string>{"b1:INV-0001", "pay1:upi", "b3:INV-0003", "b3:INV-0003"}));
  // Leaving out b2 must not shift the closing balance. It does not, because the bill and its
  // reversal net to nothing, so the last row still equals the party's full balance.
  EXPECT_EQ(rows.back().balancePaise, 11'800 - 5'000);
}

// An edited bill is the one bill it is now: its replaced versions, mirrored on their own
// day, leave no "+" and "−" lines beside it, also when the edit moved it to another day.
TEST_F(PartyLedger, AnEditedBillReadsAsTheOneBillItIsNow) {
  // The first edit keeps the date and the line id, so replaced and current version fall on the
  // same day. The second moves the bill to another day; the two cases need separate checks because
  // the old lines then lie on a different date from the new ones.
  Payload same =
      store_test::bill("sale", {store_test::line("b4-l1", "item-1")}, "2025-04-12", "party-2");
  same["base_version"] = 1;
  record("invoice", "b4", "edit", same);
  Payload moved = same;
  // Each edit builds on the one before, so the base version has to move on with it.
  moved["base_version"] = 2;
  moved["invoice_date"] = "2025-04-15";
  record("invoice", "b4", "edit", moved);

  const auto rows = q.statement("party-2").now();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].sourceId, "b4");
  EXPECT_EQ(rows[0].date, "2025-04-15");
  EXPECT_EQ(rows[0].amountPaise, 11'800);
  // The statement hides the replaced versions but the ledger still holds them. Its sum must come
  // to one bill, 11,800 and not three times that, or the row's running balance would disagree with
  // the party's.
  EXPECT_EQ(ledgerBalance("party-2"), 11'800);
  EXPECT_EQ(rows[0].balancePaise, ledgerBalance("party-2"));
}

// Money paid out to a customer, or got back from a supplier, gives money back rather than
// settling; a party that is both customer and supplier has no such way.
TEST_F(PartyLedger, MoneyGoingBackAgainstThePartysSideIsARefund) {
  record("party", "party-3", "create", {{"name", "Gupta Traders"}, {"type", "supplier"}});
  record("party", "party-4", "create", {{"name", "Mehta"}, {"type", "both"}});
  // None of these payments is allocated to a bill. A missing allocation is therefore not what
  // marks a refund: from-supplier has none either and is an ordinary payment.
  const auto pay = [&](const std::string& id, const std::string& party, const char* direction) {
    record("payment", id, "create",
           {{"party_id", party},
            {"direction", direction},
            {"mode", "cash"},
            {"amount_paise", 1'200},
            {"paid_on", "2025-04-20"}});
  };
  pay("back-to-ravi", "party-1", "out");
  pay("from-supplier", "party-3", "out");
  pay("back-from-supplier", "party-3", "in");
  pay("to-mehta", "party-4", "out");
  pay("from-mehta", "party-4", "in");

  struct Case {
    const char* party;
    const char* payment;
    bool refund;
  };
  // Money in settles for a customer and money out settles for a supplier, so the opposite
  // direction is the refund. For a party of type both, either direction can settle, and both flags
  // stay false.
  for (const Case& c :
       {Case{"party-1", "pay1", false}, Case{"party-1", "back-to-ravi", true},
        Case{"party-3", "from-supplier", false}, Case{"party-3", "back-from-supplier", true},
        Case{"party-4", "to-mehta", false}, Case{"party-4", "from-mehta", false}}) {
    const auto rows = q.statement(c.party).now();
    // Looked up by source id because the statement of party-1 also holds bills. The assertion
    // after it must come before the iterator is dereferenced.
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&](const StatementRow& r) { return r.sourceId == c.payment; });
    ASSERT_NE(row, rows.end()) << c.payment;
    EXPECT_EQ(row->refund, c.refund) << c.payment;
  }
  // The cancellation of b3 lowers the customer's balance just as a payment does, so this checks
  // that the flag is kept to payment rows.
  for (const auto& r : q.statement("party-1").now()) {
    if (r.sourceType != "payment") {
      EXPECT_FALSE(r.refund) << r.sourceId;
    }
  }
}

TEST_F(PartyLedger, StockByGodownMatchesTheMovements) {
  // b2 is binned (its stock came back), b3 cancelled (likewise); b1 and b4 sold 2 each.
  const auto byGodown = q.stockByGodown("item-1").now();
  // The map uses nullopt for stock outside any godown, while the table holds NULL there. An SQL
  // equality never matches NULL, so both sides are turned into an empty string before they are
  // compared.
  for (const auto& [godown, qty] : byGodown) {
    const auto row = db->query(
        "SELECT coalesce(sum(qty_delta_milli), 0) AS q FROM stock_movements WHERE item_id = "
        "'item-1' AND coalesce(godown_id, '') = ?",
        {godown.value_or("")});
    EXPECT_EQ(qty, sql::intOf(row.at(0), "q")) << godown.value_or("shop");
  }
  // Nothing was ever bought, so the sales of b1 and b4 take the stock below zero: 2 x -2,000 =
  // -4,000. It is not clamped at 0.
  EXPECT_EQ(byGodown.at(std::nullopt), -4'000);
  // b2 and b3 each took 2,000 out of g-1 and gave it back. The godown must still have an entry,
  // since at() throws on a missing key.
  EXPECT_EQ(byGodown.at(std::string("g-1")), 0);
  EXPECT_EQ(q.stockHere("item-1", std::nullopt, std::string("g-1"), "firm-1"), 0);
  EXPECT_EQ(q.stockHere("item-1", std::nullopt, std::nullopt, "firm-1"), -4'000);
  EXPECT_EQ(q.stockInPlace("").now().at("item-1"), -4'000);
  // Movements exist for g-1, but they net to zero, and only stock left over counts as held.
  EXPECT_FALSE(q.godownsHoldStock());
  EXPECT_EQ(q.items().now().at(0).stockMilli, -4'000);
}

// Unlike PartyLedger, these tests put rows straight into the tables instead of recording
// operations, so each row can be shaped for its case.
class PartyQueries : public QueryTest {
 protected:
  void SetUp() override { standardShop(); }
};

TEST_F(PartyQueries, ListSearchesNamesLiterallyAndKeepsDeletedPartiesReadable) {
  // Read as a LIKE wildcard, the percent sign in the search for 50% would also let "Ravi 500"
  // through. Only a literal match leaves p1 alone in the result.
  put(db->parties(), partyRow("p1", "ravi 50% traders"));
  put(db->parties(), partyRow("p2", "Ravi 500"));
  Party gone = partyRow("p3", "Gone");
  gone.deletedAt = DateTime(1'700'000'000);
  put(db->parties(), gone);
  EXPECT_EQ(q.parties().now().size(), 2u);
  const auto found = q.parties("50%").now();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].party.id, "p1");
  EXPECT_EQ(found[0].balancePaise, 0);
  // Deletion only sets a time on the row, so looking up a deleted party by id still gives its
  // name, while an unknown id gives nullopt.
  EXPECT_EQ(q.party("p3").now()->name, "Gone");
  EXPECT_EQ(q.party("none").now(), std::nullopt);
  EXPECT_EQ(q.deletedParties().now().size(), 1u);
}

TEST_F(PartyQueries, LoyaltyNetsCreditNotesAndCountsFromTheStartDate) {
  // Dated one day before the start date set below, so it must stay out until that date is removed.
  put(db->invoices(), invoiceRow("b0", "sale", 1, "2025-03-31", 900'000, "p1"));
  Invoice sale = invoiceRow("b1", "sale", 2, "2025-04-01", 150'000, "p1");
  sale.pointsRedeemed = 3;
  put(db->invoices(), sale);
  put(db->invoices(), invoiceRow("c1", "credit_note", 3, "2025-04-02", 50'000, "p1"));
  put(db->invoices(), invoiceRow("c2", "credit_note", 4, "2025-04-02", 50'000, "p2"));
  // A cancelled sale inside the period: its 70,000 must not show up in any of the figures below.
  Invoice cancelled = invoiceRow("b2", "sale", 5, "2025-04-03", 70'000, "p1");
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);

  LoyaltySettings settings;
  settings.since = "2025-04-01";
  settings.spendPerPointPaise = 10'000;
  // The sale less the credit note is 150,000 - 50,000 = 100,000, which at 10,000 a point earns 10.
  // The 3 redeemed points are reported beside the earned ones, not taken off them.
  EXPECT_EQ(q.loyaltyBalance("p1", settings), (LoyaltyBalance{100'000, 10, 3}));
  // With only a credit note the spend goes negative, but the points stop at 0 instead of becoming
  // -5.
  EXPECT_EQ(q.loyaltyBalance("p2", settings), (LoyaltyBalance{-50'000, 0, 0}));
  EXPECT_EQ(q.loyaltyBalance("p9", settings), LoyaltyBalance{});
  EXPECT_EQ(q.loyaltyTotals(settings).size(), 2u);
  settings.spendPerPointPaise = 0;  // earns nothing rather than dividing by zero
  EXPECT_EQ(q.loyaltyBalance("p1", settings).pointsEarned, 0);
  // Without a start date the March bill counts too: 900,000 + 150,000 - 50,000 = 1,000,000.
  settings.since.reset();
  settings.spendPerPointPaise = 10'000;
  EXPECT_EQ(q.loyaltyBalance("p1", settings).spendPaise, 1'000'000);
}

TEST_F(PartyQueries, ContainersCountChallansOnceAndReturnsBack) {
  put(db->parties(), partyRow("p1", "Ravi"));
  Item jar = itemRow("jar", "Water jar");
  jar.returnable = true;
  put(db->items(), jar);
  put(db->items(), itemRow("soap", "Soap"));
  put(db->invoices(), invoiceRow("dc1", "delivery_challan", 1, "2025-04-01", 0, "p1"));
  put(db->invoiceLines(), lineRow("dl1", "dc1", 1, "jar", 3'000));
  Invoice sale = invoiceRow("s1", "sale", 2, "2025-04-02", 1'000, "p1");
  // The sale bills the jars that already went out with the challan. The link from sl1 to dl1 is
  // what keeps those 3 from being counted twice.
  sale.sourceDocumentId = "dc1";
  put(db->invoices(), sale);
  InvoiceLine billed = lineRow("sl1", "s1", 1, "jar", 3'000);
  billed.sourceLineId = "dl1";
  put(db->invoiceLines(), billed);
  // These jars have no source line, so they are newly handed over and add 2. The soap on the next
  // line is not returnable and adds nothing.
  put(db->invoiceLines(), lineRow("sl2", "s1", 2, "jar", 2'000));
  put(db->invoiceLines(), lineRow("sl3", "s1", 3, "soap", 2'000));
  put(db->invoices(), invoiceRow("cn1", "credit_note", 3, "2025-04-03", 0, "p1"));
  put(db->invoiceLines(), lineRow("cl1", "cn1", 1, "jar", 1'000));
  put(db->containerReturns(),
      ContainerReturn{"r1", "p1", "jar", 1'000, "2025-04-04", std::nullopt});

  auto held = q.containersHeld().now();
  ASSERT_EQ(held.size(), 1u);
  // 3 on the challan and 2 sold directly, less 1 on the credit note and 1 returned, leaves 3, held
  // as 3,000 milli.
  EXPECT_EQ(held[0], (ContainerHeld{"Ravi", "jar", "Water jar", 3'000}));
  // Returns the remaining 3. A holding of zero drops out of the list instead of staying as an
  // empty row.
  put(db->containerReturns(),
      ContainerReturn{"r2", "p1", "jar", 3'000, "2025-04-05", std::nullopt});
  EXPECT_TRUE(q.containersHeld(std::string("p1")).now().empty());
}

TEST_F(PartyQueries, LastPricesPerItemAndUnitSize) {
  put(db->items(), itemRow("i1", "Soap"));
  put(db->invoices(), invoiceRow("b1", "sale", 1, "2025-04-01", 1'000, "p1"));
  put(db->invoiceLines(), lineRow("l1", "b1", 1, "i1", 1'000, 1'000, 4'000));
  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-04-05", 1'000, "p1"));
  put(db->invoiceLines(), lineRow("l2", "b2", 1, "i1", 1'000, 1'000, 4'500));
  // A second line for the same item and unit size on the same bill. The earlier line, at 4,500, is
  // the one expected as the last price.
  put(db->invoiceLines(), lineRow("l3", "b2", 2, "i1", 1'000, 1'000, 4'900));
  // Put in after the lines of b2 but belonging to the older b1, so the order of insertion must not
  // pass for the order of dates.
  put(db->invoiceLines(), lineRow("l4", "b1", 2, "i1", 1'000, 12'000, 45'000));
  put(db->invoices(), invoiceRow("b3", "purchase", 3, "2025-04-06", 1'000, "p1"));
  put(db->invoiceLines(), lineRow("l5", "b3", 1, "i1", 1'000, 1'000, 3'000));

  const auto last = q.partyLastPrices("p1", false).now();
  // One row for each unit size: size 1,000 was last sold on b2, size 12,000 only on b1, and the
  // newer bill must not hide the older size.
  ASSERT_EQ(last.size(), 2u);
  EXPECT_EQ(last[0].pricePaise, 4'500);
  EXPECT_EQ(last[0].date, "2025-04-05");
  EXPECT_EQ(last[1].unitSizeMilli, 12'000);
  EXPECT_EQ(q.partyLastPrices("p1", true).now().at(0).pricePaise, 3'000);
  const auto recent = q.recentPrices("p1", "i1", false);
  // Here every sale line counts, l1 to l4, with the newest bill first. The purchase line l5 stays
  // out because the flag is false.
  ASSERT_EQ(recent.size(), 4u);
  EXPECT_EQ(recent[0].number, "INV-0002");
  EXPECT_EQ(recent[0].pricePaise, 4'500);
  EXPECT_EQ(q.lastPurchasePrice("i1"), 3'000);
  EXPECT_EQ(q.lastPurchasePrice("none"), std::nullopt);
}

TEST_F(PartyQueries, OwnPricesComeBeforeListPricesInEveryUnit) {
  Party p = partyRow("p1", "Ravi");
  p.priceListId = "pl1";
  put(db->parties(), p);
  put(db->priceLists(), PriceList{"pl1", "Wholesale", std::nullopt, std::nullopt, "{}"});
  Item box = itemRow("box", "Soap");
  // One box holds 12 pieces, and the party's price below is for the box. The price of a piece has
  // to be worked out from it.
  box.baseUnit = "box";
  box.baseSizeMilli = 12'000;
  put(db->items(), box);
  put(db->items(), itemRow("rice", "Rice"));
  put(db->partyPrices(), PartyPrice{"pp1", "p1", "box", 120'000, true, std::nullopt, "{}"});
  // No item with this id exists, so the price must not turn up in the list.
  put(db->partyPrices(), PartyPrice{"pp2", "p1", "ghost", 1'000, true, std::nullopt, "{}"});
  // A row of the party's own without a price does not block the price list: rice falls through to
  // the 5,000 of pl1.
  put(db->partyPrices(), PartyPrice{"pp3", "p1", "rice", std::nullopt, true, std::nullopt, "{}"});
  put(db->priceListPrices(),
      PriceListPrice{"lp1", "pl1", "rice", 5'000, false, std::nullopt, "{}"});

  const auto prices = q.partyListPrices("p1");
  ASSERT_EQ(prices.size(), 3u);
  EXPECT_EQ(prices[0], (LastPrice{"box", "Soap", "box", 12'000, 120'000, true, "", "Ravi", true}));
  // 120,000 for 12,000 milli gives 120,000 x 1,000 / 12,000 = 10,000 for a piece.
  EXPECT_EQ(prices[1], (LastPrice{"box", "Soap", "pcs", 1'000, 10'000, true, "", "Ravi", true}));
  EXPECT_EQ(prices[2],
            (LastPrice{"rice", "Rice", "pcs", 1'000, 5'000, false, "", "Wholesale", false}));
  EXPECT_EQ(q.partyOwnPrices("p1").now().size(), 2u);
  EXPECT_EQ(q.ownPricesOfItem("box").now().at(0).pricePaise, 120'000);

  // The party still points to the list after this. Rice loses its price with it, while the two box
  // rows come from the party's own price and stay.
  db->execute("UPDATE price_lists SET deleted_at = 1 WHERE id = 'pl1'");
  EXPECT_EQ(q.partyListPrices("p1").size(), 2u);
  EXPECT_TRUE(q.priceLists().now().empty());
  EXPECT_TRUE(q.partyListPrices("nobody").empty());
}

}  // namespace
}  // namespace morvane::query_test
