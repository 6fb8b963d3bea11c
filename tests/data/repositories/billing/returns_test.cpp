// Returns within the returnable quantity, their discounts, serial numbers, refunds and
// tax, the credit and the TDS or TCS they give back; and sale bills from what sale orders
// still have to deliver.
#include "data/repositories/billing_repository.h"
#include "data/repositories/reports/report_queries.h"
#include "data/store/store_fixture.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Makes bills with `createBill`, takes goods back with `createReturn`, and checks the outcome in
// the invoice rows, the outbox payloads and the ledger sums. SetUp puts in the stocked item "i1",
// the party "p1" of the business's own state and a default repository; a test that needs other
// rights builds a second repository over the same database. A return names bill lines by id, so
// the bill is saved first and `lineOf` then looks the id up. Sales give credit notes and purchases
// give debit notes through the same call. `balanceOf` narrows the ledger to chosen documents where
// others in the same test would blur the sum.
class Returns : public RepositoryTest {
 protected:
  void SetUp() override {
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
    repo = make();
  }
  // `position` counts lines in their stored order from 0. The line has to exist, as the result is
  // dereferenced unchecked.
  std::string lineOf(const std::string& billId, int position = 0) {
    return *text(
        "SELECT id FROM invoice_lines WHERE invoice_id = ? ORDER BY position LIMIT 1 "
        "OFFSET ?",
        {billId, std::int64_t{position}});
  }
  // Takes the first line of the note as it was queued in the outbox, not as stored in the tables.
  // It suits a note with a single invoice row there, as `text` reads just the first match.
  Payload noteLine(const std::string& noteId) {
    return Payload::parse(
        *text("SELECT payload FROM outbox WHERE entity = 'invoice' AND entity_id = ?",
              {noteId}))["lines"][0];
  }
  // The ledger balance (debit less credit) of an account over the postings of documents.
  std::int64_t balanceOf(const std::string& account, const std::vector<std::string>& ids,
                         const std::optional<std::string>& party = std::nullopt) {
    // Arguments are bound in the order of the question marks: the account, then the ids, then the
    // party if given. A condition added to the SQL has to keep that order.
    SqlArgs args{account};
    std::string marks;
    for (const auto& id : ids) {
      // Two ids give "?, ?", so each id is bound rather than pasted into the statement.
      marks += marks.empty() ? "?" : ", ?";
      args.emplace_back(id);
    }
    std::string sql =
        "SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries WHERE "
        "account = ? AND source_id IN (" +
        marks + ")";
    if (party) {
      sql += " AND party_id = ?";
      args.emplace_back(*party);
    }
    return count(sql, args);
  }
  // Sums every account the party appears on. Above 0 the party owes the shop, below 0 the shop
  // owes the party.
  std::int64_t partyBalance(const std::string& party) {
    return count(
        "SELECT coalesce(sum(debit_paise) - sum(credit_paise), 0) FROM ledger_entries WHERE "
        "party_id = ?",
        {party});
  }
  // As a member of the derived fixture it is destroyed before the base's `db`, over which it was
  // built.
  std::unique_ptr<BillingRepository> repo;
};

// A note is made of its bill as the bill stood: while a final note stands, the bill (or
// the supplier's bill) is not edited, as its screen offers no edit; once the notes are
// cancelled it is.
TEST_F(Returns, ABillWithFinalNotesIsNotEdited) {
  master("party", "sup", {{"name", "Kiran Traders"}, {"state_code", "07"}});
  auto owner = options();
  // With these same rights the edit goes through once the note is cancelled, so the earlier
  // refusal comes from the note and not from what the user may do.
  owner.rights.push_back("owner");
  owner.rights.push_back("purchases");
  auto shop = make(owner);
  for (const char* kind : {"sale", "purchase"}) {
    SCOPED_TRACE(kind);
    const std::string party = std::string(kind) == "sale" ? "p1" : "sup";
    BillLine two = saleLine("i1", 2000);
    two.unitPricePaise = 10000;
    two.taxRateBp = 1800;
    const std::string id = shop->createBill({two}, bill([&](BillOptions& o) {
                                              o.type = kind;
                                              o.partyId = party;
                                            }));
    // Only one of the two units goes back, so even a partial return holds the bill against edits.
    const std::string note =
        shop->createReturn(id, {{lineOf(id), 1000}}, std::nullopt, std::nullopt, std::nullopt);
    // The invoice is read afresh at each call, so the second attempt edits the row as it stands
    // after the note's cancellation.
    const auto editOf = [&] {
      BillLine dearer = two;
      dearer.unitPricePaise = 15000;
      const Invoice saved = db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
      return shop->createBill({dearer}, bill([&](BillOptions& o) {
                                o.type = kind;
                                o.partyId = party;
                                o.editing = saved;
                              }));
    };
    // A try block rather than EXPECT_THROW, because the code carried by the exception is checked
    // too. ADD_FAILURE records the failure without throwing, so the checks below still run.
    try {
      editOf();
      ADD_FAILURE() << "a bill with a final note was edited";
    } catch (const BillHasReturns& refused) {
      EXPECT_EQ(refused.code(), "bill_has_returns");
    }
    // Still at version 1: the refused edit left the invoice row as it was.
    EXPECT_EQ(count("SELECT version FROM invoices WHERE id = ?", {id}), 1);

    shop->cancelBill(note, "", MoneyBack::advance);
    editOf();
    EXPECT_EQ(count("SELECT version FROM invoices WHERE id = ?", {id}), 2);
  }
}

// A note's line is its own quantity x price with its taxes, and what is left on the bill
// only absorbs roundings: with a note made on another counter of the bill before its edit
// (one at the old 100.00) arriving after the edit to 150.00, the last one returned here is
// 150.00 and its 18 %, not all the edit left on the line.
TEST_F(Returns, TheLastReturnTakesItsOwnPriceWhereAnEarlierNoteWasMadeAtAnotherPrice) {
  auto owner = options();
  owner.rights.push_back("owner");
  repo = make(owner);
  BillLine two = saleLine("i1", 2000);
  two.unitPricePaise = 10000;
  two.taxRateBp = 1800;
  const std::string id = repo->createBill({two}, bill([](BillOptions& o) { o.partyId = "p1"; }));
  BillLine dearer = two;
  // The edited line keeps the id it was saved under, so the edit changes that line instead of
  // bringing in another one.
  dearer.id = lineOf(id);
  dearer.unitPricePaise = 15000;
  const Invoice saved = db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
  repo->createBill({dearer}, bill([&](BillOptions& o) {
                     o.partyId = "p1";
                     o.editing = saved;
                   }));
  // Two units at 15000. An ASSERT, since the amounts expected below rest on the edit having taken
  // hold.
  ASSERT_EQ(count("SELECT taxable_paise FROM invoice_lines WHERE invoice_id = ?", {id}), 30000);

  Payload atOldPrice = store_test::line("elsewhere-l", "i1", 1000);
  atOldPrice["source_line_id"] = lineOf(id);
  atOldPrice["unit_price_paise"] = 10000;
  Payload elsewhere = store_test::bill("credit_note", {atOldPrice}, "2025-04-10", "p1");
  // Series and number come with the document, as the note was numbered where it was made and not
  // by this repository.
  elsewhere["series_id"] = "notes-elsewhere";
  elsewhere["number"] = 1;
  elsewhere["source_document_id"] = id;
  // Applied through LocalStore as an operation that arrives from elsewhere, so it does not pass
  // through `createReturn`, which would price the unit from the bill as it stands now.
  db->transaction([&] {
    LocalStore(*db).apply(SyncOp{"op-elsewhere", "invoice", "note-elsewhere", "finalize", elsewhere,
                                 "0000000000002-0000-c", std::nullopt});
  });
  ASSERT_EQ(rows("invoices WHERE id = 'note-elsewhere' AND status = 'final'"), 1);

  const std::string last =
      repo->createReturn(id, {{lineOf(id), 1000}}, std::nullopt, std::nullopt, std::nullopt);
  // After the other note 30000 - 10000 = 20000 is left on the line for one unit. The return must
  // still take its own 15000, and with 18 % (2700) the note comes to 17700.
  EXPECT_EQ(count("SELECT taxable_paise FROM invoice_lines WHERE invoice_id = ?", {last}), 15000);
  EXPECT_EQ(count("SELECT subtotal_paise FROM invoices WHERE id = ?", {last}), 15000);
  EXPECT_EQ(count("SELECT total_paise FROM invoices WHERE id = ?", {last}), 17700);
}

// Commission follows the bill as it stands with its take-backs: half the sale returned takes
// back half the commission, and an edit that would leave the take-back behind a referrer no
// longer on the bill is refused while the return stands.
TEST_F(Returns, ACommissionTakenBackStaysWithTheBillAsItStands) {
  party("ref");
  auto owner = options();
  owner.rights.push_back("owner");
  auto shop = make(owner);
  BillLine two = saleLine("i1", 2000);
  two.unitPricePaise = 100000;
  const std::string sale = shop->createBill({two}, bill([](BillOptions& o) {
                                              o.partyId = "p1";
                                              o.referrerId = "ref";
                                              o.commissionPaise = 10000;
                                            }));
  shop->createReturn(sale, {{lineOf(sale), 1000}}, std::nullopt, std::nullopt, std::nullopt);
  // The sale credits the referrer with 10000 and the return of one unit out of two debits 5000,
  // which leaves -5000.
  EXPECT_EQ(partyBalance("ref"), -5000) << "the shop owes half the commission";

  const Invoice saved = db->select(db->invoices(), "WHERE id = ?", {sale}).at(0);
  // The options are built anew and name no referrer, so this edit would drop "ref" from the bill
  // while the 5000 taken back still stood against that party.
  EXPECT_THROW(shop->createBill({two}, bill([&](BillOptions& o) {
                                  o.partyId = "p1";
                                  o.editing = saved;
                                })),
               BillHasReturns);
  EXPECT_EQ(partyBalance("ref"), -5000);
  // The bill keeps the full commission agreed on; the half taken back shows in the ledger, not in
  // this column.
  EXPECT_EQ(count("SELECT commission_paise FROM invoices WHERE id = ?", {sale}), 10000);
}

// A discount is shared by quantity: 4 of 10 units take 400 of the 1000. On the line of three, 1
// unit takes 333 and the remaining 2 take 667, so the notes together give back exactly 1000 and no
// paisa is lost to rounding.
TEST_F(Returns, QuantitiesStayWithinWhatIsLeftAndDiscountsAreShared) {
  BillLine ten = saleLine("i1", 10000);
  ten.discountPaise = 1000;
  BillLine three = saleLine("i1", 3000);
  three.discountPaise = 1000;
  const std::string sale =
      repo->createBill({ten, three}, bill([](BillOptions& o) { o.partyId = "p1"; }));
  const std::string l10 = lineOf(sale, 0);
  const std::string l3 = lineOf(sale, 1);

  const std::string first =
      repo->createReturn(sale, {{l10, 4000}, {l3, 1000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(noteLine(first)["discount_paise"], 400);
  EXPECT_EQ(noteLine(first)["source_line_id"], l10);
  // The pair is the quantity on the bill and the quantity already returned, both in thousandths,
  // so 6000 can still come back.
  EXPECT_EQ(repo->returnable(sale).at(l10), (Returnable{10000, 4000}));
  // One thousandth more than is left is enough for a refusal, while exactly 6000 goes through
  // next.
  EXPECT_THROW(repo->createReturn(sale, {{l10, 6001}}, std::nullopt, std::nullopt, std::nullopt),
               RepositoryArgumentError);
  const std::string second = repo->createReturn(sale, {{l10, 6000}, {l3, 2000}},
                                                std::string("Back"), std::nullopt, std::nullopt);
  const Payload p = Payload::parse(
      *text("SELECT payload FROM outbox WHERE entity = 'invoice' AND entity_id = ?", {second}));
  EXPECT_EQ(p["lines"][1]["discount_paise"], 667);  // 2 of 3 of ₹10.00; 1 of 3 took ₹3.33
  EXPECT_EQ(count("SELECT discount_paise FROM invoice_lines WHERE invoice_id = ? AND "
                  "source_line_id = ?",
                  {first, l3}),
            333);
  // Fixes the order of the keys as well as their values: "type" has to come first in the stored
  // text.
  EXPECT_EQ(p.begin().key(), "type");
  EXPECT_EQ(p["type"], "credit_note");
  EXPECT_EQ(p["notes"], "Back");
  // Number 2 although a return was refused in between: a refused return uses up no number, so the
  // series has no gap.
  EXPECT_EQ(numberOf(second), "CRN-B-0002");
  // A party's note without a mode refunds nothing.
  EXPECT_EQ(count("SELECT count(*) FROM payments"), 0);
  EXPECT_THROW(repo->createReturn(sale, {{l10, 0}}, std::nullopt, std::nullopt, std::nullopt),
               RepositoryArgumentError);

  // Cancelling the second note frees its 6000 again; the 4000 of the first stay returned.
  repo->cancelBill(second, "");
  EXPECT_EQ(repo->returnable(sale).at(l10), (Returnable{10000, 4000}));
}

TEST_F(Returns, SerialNumbersMustBeOnTheBillOnePerBaseUnit) {
  BillLine boxes = saleLine("i1", 2000);
  // Two boxes of 6 base units each make 12, so the line needs 12 serial numbers, not 2.
  boxes.unitSizeMilli = 6000;
  for (int i = 1; i <= 12; ++i) boxes.serials.push_back("S" + std::to_string(i));
  const std::string sale =
      repo->createBill({boxes}, bill([](BillOptions& o) { o.partyId = "p1"; }));
  const std::string line = lineOf(sale);
  std::vector<std::string> all = boxes.serials;
  // `eleven` is one short, while `stranger` has the right count but holds a number the bill never
  // had, so the count and the membership are each tested alone.
  std::vector<std::string> eleven(all.begin(), all.end() - 1);
  std::vector<std::string> stranger = eleven;
  stranger.push_back("X9");
  for (const auto& given : {eleven, stranger}) {
    EXPECT_THROW(repo->createReturn(sale, {{line, 2000}}, std::nullopt, std::nullopt, std::nullopt,
                                    {{line, given}}),
                 RepositoryArgumentError);
  }
  // The whole quantity can still be returned here, which shows that the two refused attempts took
  // nothing from the line.
  EXPECT_NO_THROW(repo->createReturn(sale, {{line, 2000}}, std::nullopt, std::nullopt, std::nullopt,
                                     {{line, all}}));
}

TEST_F(Returns, AWalkInReturnRefundsCashAndKeepsTheBillsTax) {
  const std::string sale = repo->createBill({saleLine("i1")});
  // The mode changes between the sale and its return. The note still totals 11800, with 1800 of
  // GST, because its tax comes from the bill and not from the business's present mode.
  db->execute("UPDATE business SET gst_mode = 'none'");
  const std::string note =
      repo->createReturn(sale, {{lineOf(sale), 2000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(count("SELECT total_paise FROM invoices WHERE id = ?", {note}), 11800);
  // The refund is the newest outbox row, so it is queued after the note that its allocation names.
  const Payload refund = outboxPayload(static_cast<int>(rows("outbox")) - 1);
  EXPECT_EQ(refund["direction"], "out");
  EXPECT_EQ(refund["mode"], "cash");
  EXPECT_EQ(refund["amount_paise"], 11800);
  EXPECT_EQ(refund["allocations"][0]["invoice_id"], note);

  EXPECT_THROW(
      repo->createReturn(note, {{lineOf(note), 1000}}, std::nullopt, std::nullopt, std::nullopt),
      RepositoryArgumentError);  // a note takes no returns
  auto o = options();
  // The sale has already been returned in full, yet the refusal is NotAllowed and not an argument
  // error: the right is checked before the quantity.
  o.grid = UserGrid(GridPermissions{{"sale_invoice", {"create"}}}, "all", std::nullopt, {});
  EXPECT_THROW(
      make(o)->createReturn(sale, {{lineOf(sale), 1000}}, std::nullopt, std::nullopt, std::nullopt),
      NotAllowed);  // credit notes are governed by the "sale_docs" row
}

TEST_F(Returns, ANoteIsMadeOutToWhomTheBillWas) {
  // A walk-in customer has no party row, so the name, phone and address exist only on the bill and
  // the note has to copy them.
  const std::string named = repo->createBill({saleLine("i1")}, bill([](BillOptions& o) {
                                               o.cashCustomerName = "Meena Joshi";
                                               o.cashCustomerPhone = "9822012345";
                                               o.billingAddress = "Station Road";
                                             }));
  const std::string note =
      repo->createReturn(named, {{lineOf(named), 1000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(text("SELECT cash_customer_name FROM invoices WHERE id = ?", {note}), "Meena Joshi");
  EXPECT_EQ(text("SELECT cash_customer_phone FROM invoices WHERE id = ?", {note}), "9822012345");
  EXPECT_EQ(text("SELECT billing_address FROM invoices WHERE id = ?", {note}), "Station Road");

  const std::string partys =
      repo->createBill({saleLine("i1")}, bill([](BillOptions& o) { o.partyId = "p1"; }));
  const std::string second = repo->createReturn(partys, {{lineOf(partys), 1000}}, std::nullopt,
                                                std::nullopt, std::nullopt);
  EXPECT_EQ(text("SELECT party_id FROM invoices WHERE id = ?", {second}), "p1");
  // Nullopt here stands for a NULL name: a note for a party points to the party instead of
  // carrying a cash customer's name.
  EXPECT_EQ(text("SELECT cash_customer_name FROM invoices WHERE id = ?", {second}), std::nullopt);
}

TEST_F(Returns, AReturnOfAnotherStatesFirmSplitsTaxLikeItsBill) {
  master("firm", "f-mh",
         {{"name", "Mumbai Branch"}, {"state_code", "27"}, {"gstin", "27AAAAA0000A1Z5"}});
  // The firm is in state 27 and the party in 07, so the whole 1800 is IGST. Had the note been
  // taxed from the business's own state, also 07, it would have been split into CGST and SGST.
  const std::string sale = repo->createBill({saleLine("i1")}, bill([](BillOptions& o) {
                                              o.partyId = "p1";
                                              o.firmId = "f-mh";
                                            }));
  EXPECT_EQ(count("SELECT igst_paise FROM invoices WHERE id = ?", {sale}), 1800);
  const std::string note =
      repo->createReturn(sale, {{lineOf(sale), 2000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(count("SELECT igst_paise FROM invoices WHERE id = ?", {note}), 1800);
  // The note is numbered under the bill's firm: "MB" stands ahead of the form that the business's
  // own notes have.
  EXPECT_EQ(numberOf(note), "MB-CRN-B-0001");
}

// Ten units bought with GST and four of them returned after the business changed its GST
// mode: the debit note gives back the credit the purchase gave, and none when the
// purchase's tax went into its cost.
TEST_F(Returns, ADebitNoteGivesBackOnlyTheCreditItsPurchaseGave) {
  master("party", "sup",
         {{"name", "Kiran Traders"}, {"state_code", "07"}, {"gstin", "07AAAAA0000A1Z5"}});
  struct Case {
    std::string boughtUnder;
    std::string returnedUnder;
    bool inCost;
  };
  const ReportQueries reports(*db);
  const DateRange april{"2025-04-01", "2025-04-30"};
  GstAmounts credit;
  // The order of the cases matters, as the report covers the whole month and both purchases. The
  // composition purchase comes first and must leave the credit at zero, so that the figures after
  // the second case belong to the regular purchase alone.
  for (const Case& c :
       {Case{"composition", "regular", true}, Case{"regular", "composition", false}}) {
    SCOPED_TRACE(c.boughtUnder);
    db->execute("UPDATE business SET gst_mode = ?", {c.boughtUnder});
    BillLine ten = saleLine("i1", 10000);
    ten.unitPricePaise = 100000;
    const std::string bought = make()->createBill({ten}, bill([](BillOptions& o) {
                                                    o.type = "purchase";
                                                    o.partyId = "sup";
                                                  }));
    db->execute("UPDATE business SET gst_mode = ?", {c.returnedUnder});
    const std::string note = make()->createReturn(bought, {{lineOf(bought), 4000}}, std::nullopt,
                                                  std::nullopt, std::nullopt);
    // The supplier's note carries its GST either way: 720 on 4,000.
    EXPECT_EQ(count("SELECT cgst_paise + sgst_paise FROM invoices WHERE id = ?", {note}), 72000);
    // Each case returns under the opposite mode, so this flag can match only if the note takes it
    // from the purchase.
    EXPECT_EQ(count("SELECT tax_in_cost FROM invoices WHERE id = ?", {note}), c.inCost ? 1 : 0);
    // Ten units at 100000 carry 180000 of GST, 90000 under each head, and the four returned carry
    // 36000 under each. That leaves 54000 a head, or nothing where the tax went into the cost.
    for (const char* head : {"gst_in_cgst", "gst_in_sgst"})
      EXPECT_EQ(balanceOf(head, {bought, note}), c.inCost ? 0 : 90000 - 36000) << head;
    // With the tax in the cost, purchases keep 1180000 - 472000 = 708000; with the credit taken,
    // they keep 1000000 - 400000 = 600000.
    EXPECT_EQ(balanceOf("purchases", {bought, note}),
              c.inCost ? 1180000 - 472000 : 1000000 - 400000);
    // Negative because the shop owes the supplier. It is the same in both cases, as the supplier's
    // price includes the GST however the shop books it.
    EXPECT_EQ(balanceOf("receivables", {bought, note}, "sup"), -(1180000 - 472000));
    if (!c.inCost) credit = {600000, 0, 54000, 54000};
    EXPECT_EQ(reports.gst(april).inputTaxCredit, credit);
  }
}

// A sale on which the customer cut 6.21 of TDS: a return gives back its share of the TDS,
// so a bill returned in full leaves the customer, TDS receivable and the ageing at 0.
TEST_F(Returns, AReturnGivesBackItsShareOfTheTds) {
  const auto sell = [&](std::int64_t units, std::int64_t tds) {
    BillLine line = saleLine("i1", units * 1000);
    // 621000 divides evenly by the 1 and 3 units used here, so the bills have the same total and
    // differ only in how they can be split.
    line.unitPricePaise = 621000 / units;
    return repo->createBill({line}, bill([&](BillOptions& o) {
                              o.partyId = "p1";
                              o.tdsTcs = TdsTcsChoice{std::nullopt, 100, tds};
                            }));
  };
  const std::string sale = sell(1, 621);
  const std::string note =
      repo->createReturn(sale, {{lineOf(sale), 1000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(count("SELECT tds_paise FROM invoices WHERE id = ?", {note}), 621);
  EXPECT_EQ(partyBalance("p1"), 0);
  EXPECT_EQ(balance("tds_receivable"), 0);
  const ReportQueries reports(*db);
  EXPECT_TRUE(reports.ageing("2025-04-10").empty());

  // Three units returned one and two: a third of the TDS, then all that is left.
  const std::string three = sell(3, 621);
  const std::string first =
      repo->createReturn(three, {{lineOf(three), 1000}}, std::nullopt, std::nullopt, std::nullopt);
  EXPECT_EQ(count("SELECT tds_paise FROM invoices WHERE id = ?", {first}), 207);
  // 621 less the 207 just given back. The sum runs over the whole ledger, which works as the first
  // sale and its note already cancel out.
  EXPECT_EQ(balance("tds_receivable"), 414);
  const std::string rest =
      repo->createReturn(three, {{lineOf(three), 2000}}, std::nullopt, std::nullopt, std::nullopt);
  // What is left, 621 - 207 = 414, so the two notes together give back the TDS to the paisa.
  EXPECT_EQ(count("SELECT tds_paise FROM invoices WHERE id = ?", {rest}), 414);
  EXPECT_EQ(balance("tds_receivable"), 0);
  // Cancelling a return takes its TDS again.
  repo->cancelBill(rest, "");
  EXPECT_EQ(balance("tds_receivable"), 414);

  // A paid bill returned with a refund: the refund is what the customer paid, the total less
  // the TDS; another bill of the customer is still due and the returned one is not listed.
  const std::string paid = sell(1, 621);
  const std::int64_t total = count("SELECT total_paise FROM invoices WHERE id = ?", {paid});
  repo->receivePayment(total - 621, std::nullopt, "cash", "p1");
  // The mode in the last argument asks for the refund; a party's note without one would only
  // settle the balance.
  const std::string back =
      repo->createReturn(paid, {{lineOf(paid), 1000}}, std::nullopt, std::nullopt, "cash");
  const Payload refund = outboxPayload(static_cast<int>(rows("outbox")) - 1);
  EXPECT_EQ(refund["amount_paise"], total - 621);
  EXPECT_EQ(refund["allocations"][0]["invoice_id"], back);
  // Limited to these two documents, because the return cancelled above leaves 414 of TDS and a
  // balance of the same customer in the ledger.
  EXPECT_EQ(balanceOf("receivables", {paid, back}, "p1"), 0);
  EXPECT_EQ(balanceOf("tds_receivable", {paid, back}), 0);
  // Leaves an unpaid bill, so the customer is sure to be listed and the loop below has bills to
  // look through.
  sell(1, 0);
  const auto ageing = reports.ageing("2025-04-10");
  ASSERT_EQ(ageing.size(), 1u);
  for (const auto& due : ageing[0].dueBills) EXPECT_NE(due.number, numberOf(paid));
}

// The same for the TCS a supplier collected on a purchase.
TEST_F(Returns, ADebitNoteGivesBackItsShareOfTheTcs) {
  const std::string bought = repo->createBill({saleLine("i1", 4000)}, bill([](BillOptions& o) {
                                                o.type = "purchase";
                                                o.partyId = "p1";
                                                o.tdsTcs = TdsTcsChoice{std::nullopt, 100, 24};
                                              }));
  const std::string first = repo->createReturn(bought, {{lineOf(bought), 1000}}, std::nullopt,
                                               std::nullopt, std::nullopt);
  // One unit of four takes a quarter of 24, and the last three take the remaining 18, which brings
  // `tcs_paid` back to 0.
  EXPECT_EQ(count("SELECT tcs_paise FROM invoices WHERE id = ?", {first}), 6);
  const std::string rest =
      repo->createReturn(bought, {{lineOf(bought), 3000}}, std::nullopt, std::nullopt, "cash");
  EXPECT_EQ(count("SELECT tcs_paise FROM invoices WHERE id = ?", {rest}), 18);
  EXPECT_EQ(balance("tcs_paid"), 0);
  const std::int64_t total = count("SELECT total_paise FROM invoices WHERE id = ?", {rest});
  // TCS is kept outside `total_paise` and was paid on top of it, so it is added to the refund:
  // 17700 + 18 = 17718. TDS, which the customer held back, is subtracted instead.
  EXPECT_EQ(outboxPayload(static_cast<int>(rows("outbox")) - 1)["amount_paise"], total + 18)
      << "the supplier pays back the total and the TCS";
}

TEST_F(Returns, BillsFromOrdersTakeWhatIsStillToDeliver) {
  BillLine ordered = saleLine("i1", 4000);
  ordered.discountPaise = 1000;
  const std::string order = repo->createBill({ordered}, bill([](BillOptions& o) {
                                               o.type = "sale_order";
                                               o.partyId = "p1";
                                               o.salesmanId = "s1";
                                             }));
  const std::string quote =
      repo->createBill({ordered}, bill([](BillOptions& o) { o.type = "quotation"; }));
  // Stands in for the repository's own reckoning of what is pending: 3000 of the order's 4000, and
  // nothing for the quotation.
  const auto pending = [&](const std::string& id) {
    std::vector<OrderPending> out;
    for (const auto& l : db->select(db->invoiceLines(), "WHERE invoice_id = ?", {id})) {
      out.push_back({l, id == order ? 3000 : 0});
    }
    return out;
  };
  // The quotation has nothing pending and "missing" names no document. Both are passed over
  // without an error, so three ids give one bill.
  const auto made = repo->billsFromOrders({quote, order, "missing"}, pending);
  ASSERT_EQ(made.size(), 1u);
  const Payload p = Payload::parse(
      *text("SELECT payload FROM outbox WHERE entity = 'invoice' AND entity_id = ?", {made[0]}));
  EXPECT_EQ(p["source_document_id"], order);
  EXPECT_EQ(p["salesman_id"], "s1");
  EXPECT_EQ(p["lines"][0]["qty_milli"], 3000);
  // The discount follows the quantity delivered: 3 of 4 units take 750 of the 1000.
  EXPECT_EQ(p["lines"][0]["discount_paise"], 750);
}

TEST_F(Returns, BillsFromOrdersReadWhatIsPendingAndMakeNothingTwice) {
  // The second line has no product: only its own line id says it was delivered.
  const std::string order = repo->createBill({saleLine("i1", 4000), saleLine(std::nullopt, 1000)},
                                             bill([](BillOptions& o) {
                                               o.type = "sale_order";
                                               o.partyId = "p1";
                                             }));
  // Without the second argument the repository works out from the database what each line still
  // has to deliver.
  const auto made = repo->billsFromOrders({order});
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(count("SELECT sum(qty_milli) FROM invoice_lines WHERE invoice_id = ?", {made[0]}),
            5000);
  // The join asks for the same position as well as the id, so two lines that named each other's
  // order line would not be counted.
  EXPECT_EQ(count("SELECT count(*) FROM invoice_lines b JOIN invoice_lines o ON o.id = "
                  "b.source_line_id AND o.position = b.position WHERE b.invoice_id = ? AND "
                  "o.invoice_id = ?",
                  {made[0], order}),
            2)
      << "each bill line names the order line it delivers";
  // The first bill delivered everything, the line without a product included, so a second run
  // finds nothing pending and makes no bill.
  EXPECT_TRUE(repo->billsFromOrders({order}).empty());
  auto o = options();
  // Replaces the whole list, so "orders" is the only right left, and it does not suffice to make
  // bills. The refusal comes although nothing is pending any more.
  o.rights = {"orders"};
  EXPECT_THROW(make(o)->billsFromOrders({order}), NotAllowed);
}

}  // namespace
}  // namespace morvane::repo_test
