// Bill creation through the repository: the recorded invoice and payment operations in
// their key order, the rows the road of a sale bill leaves, what is paid now, the
// checks and their refusals, edits, and the tax context.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Replaces the generated ids of a payload so that it can be compared as text.
Payload masked(Payload p) {
  // The payload is taken by value, so the caller's stays whole. The checks matter because
  // assigning through [] would add a missing key, while an existing key keeps its place and the
  // order can still be compared.
  if (p.contains("series_id")) p["series_id"] = "<series>";
  for (const char* list : {"lines", "allocations"}) {
    if (!p.contains(list)) continue;
    // The reference makes the changes land in p and not in a copy of the element.
    for (auto& o : p[list]) {
      if (o.contains("id")) o["id"] = "<id>";
      if (o.contains("invoice_id")) o["invoice_id"] = "<bill>";
    }
  }
  return p;
}

class BillCreation : public RepositoryTest {
 protected:
  void SetUp() override {
    // The ids i1 and p1 added after the base set-up are the ones the tests below put in their
    // lines and options.
    RepositoryTest::SetUp();
    item("i1");
    party("p1");
  }
};

TEST_F(BillCreation, WalkInSaleWritesTheInvoiceAndOnePaymentInTheirKeyOrder) {
  auto repo = make();
  // No options means a walk-in sale: no party, dated today by the fixture's clock, and paid in
  // full although no amount is given.
  const std::string id = repo->createBill({saleLine("i1")});

  // The three operations are the new series, the invoice and its payment. The series is created
  // along with its first bill and comes first, because the invoice refers to it.
  ASSERT_EQ(rows("outbox"), 3);
  EXPECT_EQ(text("SELECT entity || '/' || op_type FROM outbox ORDER BY seq"),
            "invoice_series/create");
  EXPECT_EQ(outboxPayload(0).dump(), R"({"prefix":"INV-B"})");
  // 2000 thousandths at 5000 give 10000. Tax at 18% is 1800, halved into 900 and 900 because the
  // place of supply and the business are both in state 07. The party and the notes are written as
  // null, while other unset keys, such as due_date, are left out.
  EXPECT_EQ(masked(outboxPayload(1)).dump(),
            R"({"series_id":"<series>","number":1,"invoice_date":"2025-04-10","party_id":null,)"
            R"("place_of_supply":"07","gst_mode":"regular","business_state_code":"07",)"
            R"("notes":null,"made_by_name":"Asha","finalized_at":"2025-04-10T05:30:00.000Z",)"
            R"("subtotal_paise":10000,"cgst_paise":900,"sgst_paise":900,"igst_paise":0,)"
            R"("round_off_paise":0,"total_paise":11800,"lines":[{"id":"<id>","item_id":"i1",)"
            R"("name":"Soap","hsn_sac":"3401","unit":"pcs","qty_milli":2000,)"
            R"("unit_price_paise":5000,"discount_paise":0,"price_includes_tax":false,)"
            R"("tax_rate_bp":1800,"taxable_paise":10000,"cgst_paise":900,"sgst_paise":900,)"
            R"("igst_paise":0,"total_paise":11800}]})");
  EXPECT_EQ(masked(outboxPayload(2)).dump(),
            R"({"party_id":null,"direction":"in","mode":"cash","amount_paise":11800,)"
            R"("paid_on":"2025-04-10","made_by_name":"Asha","with_bill":true,)"
            R"("allocations":[{"id":"<id>","invoice_id":"<bill>","amount_paise":11800}]})");
  // masked() hides the ids, so the link from the payment to its bill is checked on the raw
  // payload.
  EXPECT_EQ(outboxPayload(2)["allocations"][0]["invoice_id"], id);

  EXPECT_EQ(numberOf(id), "INV-B-0001");
  EXPECT_EQ(count("SELECT count(*) FROM invoice_lines WHERE invoice_id = ?", {id}), 1);
  EXPECT_EQ(count("SELECT sum(qty_delta_milli) FROM stock_movements WHERE item_id = 'i1'"), -2000);
  // Credits are negative here. Sales take the 10000 before tax and cash the full 11800; the 1800
  // between them is the tax.
  EXPECT_EQ(balance("sales"), -10000);
  EXPECT_EQ(balance("receivables"), 0);  // paid in full in cash
  EXPECT_EQ(balance("cash"), 11800);
  EXPECT_EQ(text("SELECT user_id FROM outbox LIMIT 1"), "u1");
}

TEST_F(BillCreation, EveryOptionalKeyInItsPlace) {
  auto repo = make();
  // An earlier bill, made elsewhere, gave p1 the 5 points redeemed below.
  Invoice earlier;
  earlier.id = "earlier";
  earlier.type = "sale";
  earlier.status = "final";
  // A series of its own keeps this number 1 apart from the bill made below, which is also number 1
  // in its series.
  earlier.seriesId = "other-series";
  earlier.number = 1;
  earlier.partyId = "p1";
  earlier.invoiceDate = "2025-04-01";
  earlier.totalPaise = 50000;
  // Inserted straight into the table, this leaves nothing in the outbox, so the new series is
  // still at index 0 and the bill at index 1.
  db->insert(db->invoices(), earlier);
  BillOptions o;
  o.partyId = "p1";
  // Two days before the fixture's today. finalized_at then takes the bill's date with the current
  // time of day, 11:00 at +05:30.
  o.date = "2025-04-08";
  // A due date on the day of the bill is the earliest one accepted; the refusals below try the day
  // before.
  o.dueDate = "2025-04-08";
  o.cashCustomerName = "not written with a party";
  // Text is trimmed before it is written. Likewise " 77 " below becomes "77", and a custom field
  // holding only blanks is dropped altogether.
  o.billingAddress = "  12 Main Road ";
  o.roundOff = false;
  o.customFields = {{"PO no.", " 77 "}, {"Empty", "   "}};
  o.salesmanId = "s1";
  o.referrerId = "p9";
  o.commissionPaise = 250;
  o.godownId = "g1";
  o.transport.vehicleNo = "dl01ab1234";
  o.tdsTcs = TdsTcsChoice{"tds-1", 1000, 100};
  o.pointsRedeemed = 5;
  o.notes = "Thanks";
  // The parts must add up to this amount: 5000 and 6700 make 11700.
  o.receivedNowPaise = 11700;
  o.receivedParts = {{"cash", 5000, std::nullopt}, {"upi", 6700, "acc-1"}};
  BillLine pack = saleLine("i1", 1000);
  // The unit size is recorded but does not change the amount: 1000 thousandths at 5000 stay 5000,
  // plus 450 and 450 of tax, 5900 in all.
  pack.unitSizeMilli = 12000;
  pack.details = nlohmann::ordered_json{{"mrp", 6000}};
  pack.serials = {"S1"};
  repo->createBill({saleLine("i1"), pack}, o);

  // The lines give 11800 and 5900, so 17700. Neither the TDS nor the redeemed points lower that
  // total; both are only noted beside it. round_off appears because it was switched off, and is
  // absent from the plain sale above.
  EXPECT_EQ(masked(outboxPayload(1)).dump(),
            R"({"due_date":"2025-04-08","series_id":"<series>","number":1,)"
            R"("invoice_date":"2025-04-08","party_id":"p1","place_of_supply":"07",)"
            R"("gst_mode":"regular","business_state_code":"07","notes":"Thanks",)"
            R"("billing_address":"12 Main Road","round_off":false,)"
            R"("custom_fields":{"PO no.":"77"},"salesman_id":"s1","referrer_id":"p9",)"
            R"("commission_paise":250,"godown_id":"g1","issued_party_name":"Party p1",)"
            R"("issued_party_gstin":"","issued_party_state":"07",)"
            R"("transport":{"vehicle_no":"DL01AB1234"},)"
            R"("tds_rate_id":"tds-1","tds_milli_pct":1000,"tds_paise":100,)"
            R"("points_redeemed":5,"made_by_name":"Asha",)"
            R"("finalized_at":"2025-04-08T11:00:00+05:30","subtotal_paise":15000,)"
            R"("cgst_paise":1350,"sgst_paise":1350,"igst_paise":0,"round_off_paise":0,)"
            R"("total_paise":17700,"lines":[{"id":"<id>","item_id":"i1","name":"Soap",)"
            R"("hsn_sac":"3401","unit":"pcs","qty_milli":2000,"unit_price_paise":5000,)"
            R"("discount_paise":0,"price_includes_tax":false,"tax_rate_bp":1800,)"
            R"("taxable_paise":10000,"cgst_paise":900,"sgst_paise":900,"igst_paise":0,)"
            R"("total_paise":11800},{"id":"<id>","item_id":"i1","name":"Soap",)"
            R"("hsn_sac":"3401","unit":"pcs","qty_milli":1000,"unit_size_milli":12000,)"
            R"("details":{"mrp":6000},"serials":["S1"],"unit_price_paise":5000,)"
            R"("discount_paise":0,"price_includes_tax":false,"tax_rate_bp":1800,)"
            R"("taxable_paise":5000,"cgst_paise":450,"sgst_paise":450,"igst_paise":0,)"
            R"("total_paise":5900}]})");
  // Up to 17,700 less the 100 of TDS may be paid now; the two parts give 11,700.
  ASSERT_EQ(rows("outbox"), 4);
  // Each part becomes a payment of its own with its own allocation. The second is compared because
  // it names an account, which puts account_id right after mode.
  EXPECT_EQ(masked(outboxPayload(3)).dump(),
            R"({"party_id":"p1","direction":"in","mode":"upi","account_id":"acc-1",)"
            R"("amount_paise":6700,"paid_on":"2025-04-08","made_by_name":"Asha",)"
            R"("with_bill":true,"allocations":[{"id":"<id>","invoice_id":"<bill>",)"
            R"("amount_paise":6700}]})");
}

TEST_F(BillCreation, WhatIsPaidNowByKindAndParty) {
  struct Case {
    const char* name;
    std::string type;
    bool withParty;
    std::optional<TdsTcsChoice> tds;
    std::int64_t received;
    std::vector<std::int64_t> payments;  // amounts recorded
    std::string direction;
  };
  // Each bill totals 11800. An offer of 20000 is not refused but cut to what is due: 10800 after
  // TDS of 1000, 12800 with TCS of 1000 on top. A walk-in pays in full even with 0 received, while
  // a party paying 0 leaves no payment.
  const std::vector<Case> cases = {
      {"walk-in pays the whole total", "sale", false, std::nullopt, 0, {11800}, "in"},
      {"party pays what it gives", "sale", true, std::nullopt, 5000, {5000}, "in"},
      {"sale less TDS", "sale", true, TdsTcsChoice{std::nullopt, 1000, 1000}, 20000, {10800}, "in"},
      {"purchase plus TCS",
       "purchase",
       true,
       TdsTcsChoice{std::nullopt, 1000, 1000},
       20000,
       {12800},
       "out"},
      {"credit note pays out", "credit_note", true, std::nullopt, 20000, {11800}, "out"},
      {"quotation records nothing", "quotation", true, std::nullopt, 20000, {}, ""},
      {"party paying nothing", "sale", true, std::nullopt, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto repo = make();
    BillOptions o;
    o.type = c.type;
    if (c.withParty) o.partyId = "p1";
    o.tdsTcs = c.tds;
    o.receivedNowPaise = c.received;
    const std::string id = repo->createBill({saleLine("i1")}, o);
    // The cases share one database, so payments are found through their allocation to this bill
    // and not by counting the table.
    const auto paid = db->query(
        "SELECT p.amount_paise, p.direction FROM payments p JOIN payment_allocations a ON "
        "a.payment_id = p.id WHERE a.invoice_id = ?",
        {id});
    // This has to stop the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(paid.size(), c.payments.size());
    for (std::size_t i = 0; i < paid.size(); ++i) {
      EXPECT_EQ(std::get<std::int64_t>(paid[i].at("amount_paise")), c.payments[i]);
      EXPECT_EQ(std::get<std::string>(paid[i].at("direction")), c.direction);
    }
  }
}

TEST_F(BillCreation, RefusalsWriteNothing) {
  // change spoils one thing in a bill that would otherwise be accepted, so that the code can be
  // laid to that one fault.
  struct Case {
    const char* name;
    std::function<void(BillOptions&, std::vector<BillLine>&)> change;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"parts with a zero",
       [](BillOptions& o, auto&) {
         // The parts add up to the full 11800, so it is the zero part that is refused and not the
         // sum.
         o.receivedParts = {{"cash", 11800, std::nullopt}, {"upi", 0, std::nullopt}};
       },
       "invalid_argument"},
      {"parts that fall short",
       [](BillOptions& o, auto&) {
         // A walk-in owes the whole 11800, and 5000 does not cover it.
         o.receivedParts = {{"cash", 5000, std::nullopt}};
       },
       "invalid_argument"},
      {"due date on a quotation",
       [](BillOptions& o, auto&) {
         o.type = "quotation";
         o.dueDate = "2025-05-01";
       },
       "invalid_argument"},
      {"due date before the bill",
       [](BillOptions& o, auto&) {
         o.date = "2025-04-10";
         o.dueDate = "2025-04-09";
       },
       "invalid_argument"},
      {"purchase without supplier", [](BillOptions& o, auto&) { o.type = "purchase"; },
       "invalid_argument"},
      {"sale order without customer", [](BillOptions& o, auto&) { o.type = "sale_order"; },
       "invalid_argument"},
      {"no lines", [](BillOptions&, std::vector<BillLine>& l) { l.clear(); }, "no_lines"},
      {"discount above the amount",
       [](BillOptions&, std::vector<BillLine>& l) { l[0].discountPaise = 20000; },
       "discount_exceeds_amount"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto repo = make();
    BillOptions o;
    std::vector<BillLine> lines = {saleLine("i1")};
    c.change(o, lines);
    try {
      repo->createBill(lines, o);
      // Reached only when createBill() returns. An exception of a type other than MorvaneError
      // passes the handler and fails the test too.
      ADD_FAILURE() << "not refused";
    } catch (const MorvaneError& e) {
      EXPECT_EQ(e.code(), c.code);
    }
    // The database is shared by the cases, so a row left by one would fail the later ones as well.
    // An empty outbox also means that no series was created for a refused bill.
    EXPECT_EQ(rows("outbox"), 0);
    EXPECT_EQ(rows("invoices"), 0);
  }
}

TEST_F(BillCreation, FrameRefusalsComeInOrder) {
  {
    // Two reasons to refuse at once, no rights and a read-only device. The exception type shows
    // that the device is checked first.
    auto o = options();
    o.rights = {};
    auto readOnly = make(o, false);
    EXPECT_THROW(readOnly->createBill({saleLine("i1")}), ReadOnlyDevice);
  }
  {
    auto o = options();
    o.rights = {"stock"};
    try {
      // The inner o is the bill's options and hides the outer o, which holds the repository's.
      make(o)->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.type = "quotation"; }));
      ADD_FAILURE();
    } catch (const NotAllowed& e) {
      EXPECT_EQ(e.needed(), (std::vector<std::string>{"orders", "billing"}));
    }
  }
  {
    auto o = options();
    // This user may create sale_docs, and only for firm f1. The same grid therefore refuses a
    // sale, lets a quotation through, and refuses the quotation again once it names firm f2.
    o.grid = UserGrid(GridPermissions{{"sale_docs", {"create"}}}, "all",
                      std::vector<std::string>{"f1"}, {});
    auto repo = make(o);
    try {
      repo->createBill({saleLine("i1")});
      ADD_FAILURE();
    } catch (const NotAllowed& e) {
      EXPECT_EQ(e.needed(), (std::vector<std::string>{"sale_invoice", "counter"}));
    }
    EXPECT_NO_THROW(
        repo->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.type = "quotation"; })));
    try {
      repo->createBill({saleLine("i1")}, bill([&](BillOptions& o) {
                         o.type = "quotation";
                         o.firmId = "f2";
                       }));
      ADD_FAILURE();
    } catch (const NotAllowed& e) {
      EXPECT_EQ(e.needed(), (std::vector<std::string>{"billing"}));
    }
  }
  {
    auto o = options();
    // The closing date itself is closed: a bill of the 10th is refused and one of the 11th goes
    // through.
    o.booksClosedUntil = "2025-04-10";
    auto repo = make(o);
    // This local variable hides the helper bill() for the rest of the block.
    BillOptions bill;
    bill.date = "2025-04-10";
    try {
      repo->createBill({saleLine("i1")}, bill);
      ADD_FAILURE();
    } catch (const PeriodClosed& e) {
      EXPECT_EQ(e.code(), "period_closed");
      EXPECT_EQ(e.details().at("date"), "2025-04-10");
    }
    bill.date = "2025-04-11";
    EXPECT_NO_THROW(repo->createBill({saleLine("i1")}, bill));
  }
  // Set last because the flag stays in the shared database and would stop the bills of the blocks
  // above. The options are the plain ones, so the flag alone causes the refusal.
  db->setState("restored_from_backup", "1");
  EXPECT_THROW(make()->createBill({saleLine("i1")}), WaitingForRestoreSync);
}

TEST_F(BillCreation, TaxContextFollowsFirmPartyAndPlaceOfSupply) {
  party("p-mh", "27");
  master("firm", "f-nogst", {{"name", "No GST Traders"}, {"state_code", "07"}});
  auto repo = make();

  // No place of supply is given, so it comes from the party's state. 27 differs from the
  // business's 07, and the whole 1800 becomes IGST instead of two halves.
  const std::string inter =
      repo->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.partyId = "p-mh"; }));
  EXPECT_EQ(count("SELECT igst_paise FROM invoices WHERE id = ?", {inter}), 1800);
  EXPECT_EQ(text("SELECT place_of_supply FROM invoices WHERE id = ?", {inter}), "27");

  BillOptions sale = bill([](BillOptions& o) {
    o.partyId = "p1";
    o.firmId = "f-nogst";
  });
  // The firm has no GST number, so the same line that came to 11800 above is now charged 10000.
  const std::string noTax = repo->createBill({saleLine("i1")}, sale);
  EXPECT_EQ(count("SELECT total_paise FROM invoices WHERE id = ?", {noTax}), 10000);

  BillOptions purchase = bill([](BillOptions& o) {
    o.type = "purchase";
    o.partyId = "p1";
    o.firmId = "f-nogst";
  });
  // On a purchase the supplier's tax still counts though the firm has no GST itself: the mode is
  // none, yet 900 of CGST is kept and supplier_gst marks the case.
  const std::string bought = repo->createBill({saleLine("i1")}, purchase);
  EXPECT_EQ(count("SELECT cgst_paise FROM invoices WHERE id = ?", {bought}), 900);
  // Three bills share this outbox, so the payload is looked up by the bill's id and not by a
  // position.
  const Payload p = Payload::parse(
      *text("SELECT payload FROM outbox WHERE entity_id = ? AND entity = 'invoice'", {bought}));
  EXPECT_EQ(p["gst_mode"], "none");
  EXPECT_EQ(p["supplier_gst"], true);
}

TEST_F(BillCreation, ZeroRatedLinesOfExemptProductsCarryTheSupplyKind) {
  master("tax_rate", "t-ex", {{"label", "Exempt"}, {"rate_bp", 0}, {"supply_kind", "exempt"}});
  master("item", "milk", {{"name", "Milk"}, {"tax_rate_id", "t-ex"}});
  auto repo = make();
  // The line carries only the rate of 0. The supply kind has to be found through the item's tax
  // rate, t-ex.
  BillLine milk = saleLine("milk");
  milk.taxRateBp = 0;
  // A line typed in without an item has no product to look up, so it must get no details at all,
  // not an empty object.
  BillLine typed = saleLine();
  typed.taxRateBp = 0;
  const std::string id = repo->createBill({milk, typed});
  const Payload p = outboxPayload(1);
  ASSERT_EQ(p["lines"].size(), 2u);
  EXPECT_EQ(p["lines"][0]["details"].dump(), R"({"supply_kind":"exempt"})");
  EXPECT_FALSE(p["lines"][1].contains("details"));
  EXPECT_EQ(count("SELECT total_paise FROM invoices WHERE id = ?", {id}), 20000);
}

TEST_F(BillCreation, AnEditKeepsItsNumberRecordsNoPaymentAndChecksTheBooks) {
  // The owner right is added to the fixture's usual rights; the last check shows an edit refused
  // to a user without it.
  auto owner = options();
  owner.rights.push_back("owner");
  auto repo = make(owner);
  const std::string id = repo->createBill({saleLine("i1")}, bill([&](BillOptions& o) {
                                            o.partyId = "p1";
                                            o.date = "2025-04-05";
                                          }));
  // The edit starts from the stored row, which carries the id, the number and the version that
  // base_version reports.
  const Invoice saved = db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
  const auto outboxBefore = rows("outbox");

  BillOptions edit = bill([&](BillOptions& o) {
    o.editing = saved;
    o.partyId = "p1";
    // On a new bill for a party this would record a payment of 5000. On an edit it is ignored, so
    // the outbox grows by one operation only.
    o.receivedNowPaise = 5000;
  });
  repo->createBill({saleLine("i1", 3000)}, edit);
  EXPECT_EQ(rows("outbox"), outboxBefore + 1);
  const Payload p = outboxPayload(static_cast<int>(outboxBefore));
  EXPECT_EQ(p["base_version"], 1);
  EXPECT_EQ(p["edited_at"], "2025-04-10T05:30:00.000Z");
  EXPECT_EQ(p["number"], 1);
  EXPECT_EQ(p["invoice_date"], "2025-04-10");  // an edit without a date moves to today
  // The moment of finalizing stays that of the first save, though invoice_date has moved on to the
  // 10th.
  EXPECT_EQ(p["finalized_at"], "2025-04-05T05:30:00.000Z");
  EXPECT_EQ(count("SELECT version FROM invoices WHERE id = ?", {id}), 2);

  auto o = owner;
  o.booksClosedUntil = "2025-04-06";
  // Read again because the edit raised the version to 2 and moved the date to the 10th.
  const Invoice edited = db->select(db->invoices(), "WHERE id = ?", {id}).at(0);
  // saved is used on purpose: its date, the 5th, is closed, while today, the 10th, is open. An
  // edit must pass the books check for the old date as well as the new one.
  EXPECT_THROW(
      make(o)->createBill({saleLine("i1")}, bill([&](BillOptions& o) { o.editing = saved; })),
      PeriodClosed);  // the saved date lies in closed books

  auto nonOwner = options();
  // The right to create sale invoices does not stretch to changing them. The books are open in
  // these options, so the refusal is about rights alone.
  nonOwner.grid = UserGrid(GridPermissions{{"sale_invoice", {"create"}}}, "all", std::nullopt, {});
  EXPECT_THROW(make(nonOwner)->createBill({saleLine("i1")},
                                          bill([&](BillOptions& o) { o.editing = edited; })),
               NotAllowed);
}

}  // namespace
}  // namespace morvane::repo_test
