// The documents list, its search and filters, the paid, returned and due parts, the
// detail of one document, the shop a firm's bill prints, what sale orders still owe, and
// every read of many people's documents keeping to the reader's sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>

#include "data/repositories/queries/query_fixture.h"
#include "data/repositories/reports/report_queries.h"

namespace morvane::query_test {
namespace {

// Saves documents, parties, items and payments straight into the tables, then compares what the
// queries return. Every test starts from the business that standardShop sets up and adds its own
// rows, mostly through the row builders. The later tests ask a BillSight about each document's
// owner and require lists, reports and statements to give the same answer. Amounts are in paise
// and quantities in thousandths, so 1'000 is one unit.
class BillQueries : public QueryTest {
 protected:
  void SetUp() override { standardShop(); }

  // Keeps the order of the list, so comparing the result also checks the sorting.
  std::vector<std::string> numbers(const std::vector<BillSummary>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b.number);
    return out;
  }
  std::vector<std::string> search(const std::string& text) {
    return numbers(q.bills({.search = text}).now());
  }
};

TEST_F(BillQueries, SearchFindsNumbersTotalsAndLiteralWildcards) {
  // Read as a pattern, "50%" would also match "Sale 500 Traders", so the second party is there to
  // catch a wildcard that is not escaped.
  put(db->parties(), partyRow("p1", "Sale 50% Traders"));
  put(db->parties(), partyRow("p2", "Sale 500 Traders"));
  put(db->invoices(), invoiceRow("b12", "sale", 12, "2025-04-01", 125'050, "p1"));
  put(db->invoices(), invoiceRow("b13", "sale", 13, "2025-04-01", 125'100, "p2"));
  Invoice walkIn = invoiceRow("b14", "sale", 14, "2025-04-02", 5'000);
  // This bill has no party, so it can be found by the name typed on it. An unescaped underscore
  // would match any character and bring back all three bills.
  walkIn.cashCustomerName = "Walk_in Ravi";
  walkIn.customFields = R"({"vehicle":"MH12AB1234"})";
  put(db->invoices(), walkIn);

  struct Case {
    std::string text;
    std::vector<std::string> found;
  };
  // Numbers match with or without the dash. A blank search returns everything, newest date first
  // and then the higher number first.
  const Case cases[] = {
      {"INV0012", {"INV-0012"}},
      {"INV-0012", {"INV-0012"}},
      {" 1,250 ", {"INV-0012"}},  // 1250.50 rupees; 1251.00 is another rupee
      {"50%", {"INV-0012"}},
      {"Walk_in", {"INV-0014"}},
      {"_", {"INV-0014"}},
      {"ab12", {"INV-0014"}},  // a custom field value, any letter case
      {"", {"INV-0014", "INV-0013", "INV-0012"}},
  };
  for (const auto& c : cases) EXPECT_EQ(search(c.text), c.found) << c.text;
  // findBills is a separate way to search and has to treat dashes and wildcards in the same way.
  EXPECT_EQ(numbers(q.findBills("INV0013")), (std::vector<std::string>{"INV-0013"}));
  EXPECT_EQ(numbers(q.findBills("50%")), (std::vector<std::string>{"INV-0012"}));
}

TEST_F(BillQueries, PaidIsCappedAtTotalLessTdsPlusTcsAndDueCountsReturns) {
  Invoice sale = invoiceRow("b1", "sale", 1, "2025-04-01", 100'000);
  // The 1'000 of TDS lowers what can be paid on the 100'000 bill to 99'000.
  sale.tdsPaise = 1'000;
  put(db->invoices(), sale);
  put(db->payments(), paymentRow("pay1", std::nullopt, 99'000, "2025-04-01"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", "b1", 99'000));
  // Allocations now add up to 104'000, which is 5'000 above the cap, so paidPaise must stay at
  // 99'000.
  put(db->payments(), paymentRow("pay2", std::nullopt, 5'000, "2025-04-02"));
  put(db->paymentAllocations(), allocationRow("a2", "pay2", "b1", 5'000));
  Payment binned = paymentRow("pay3", std::nullopt, 7'000, "2025-04-02");
  binned.status = "deleted";
  put(db->payments(), binned);
  put(db->paymentAllocations(), allocationRow("a3", "pay3", "b2", 7'000));

  put(db->invoices(), invoiceRow("b2", "sale", 2, "2025-04-01", 50'000));
  // The note is for the full value of b2, so the due part is 50'000 less nothing paid less 50'000
  // returned, which is 0.
  Invoice note = invoiceRow("cn1", "credit_note", 3, "2025-04-03", 50'000);
  note.sourceDocumentId = "b2";
  put(db->invoices(), note);
  // A cancelled bill owes nothing, although no payment was made on it.
  Invoice cancelled = invoiceRow("b4", "sale", 4, "2025-04-01", 30'000);
  cancelled.status = "cancelled";
  put(db->invoices(), cancelled);
  Invoice open = invoiceRow("b5", "sale", 5, "2025-04-01", 20'000);
  open.dueDate = "2025-04-10";
  put(db->invoices(), open);
  put(db->invoices(), invoiceRow("q6", "quotation", 6, "2025-04-01", 20'000));

  std::map<std::string, BillSummary> byId;
  for (const auto& s : q.bills().now()) byId.emplace(s.invoice.id, s);
  EXPECT_EQ(byId.at("b1").paidPaise, 99'000);
  EXPECT_EQ(byId.at("b1").duePaise(), 0);
  EXPECT_EQ(byId.at("b2").paidPaise, 0);  // the binned payment counts nothing
  EXPECT_EQ(byId.at("b2").returnedPaise, 50'000);
  EXPECT_EQ(byId.at("b2").duePaise(), 0);
  EXPECT_EQ(byId.at("b4").duePaise(), 0);
  EXPECT_EQ(byId.at("b5").duePaise(), 20'000);
  EXPECT_TRUE(byId.at("b5").overdueOn("2025-04-11"));
  // A bill is not yet overdue on its due date, but it is on the day after.
  EXPECT_FALSE(byId.at("b5").overdueOn("2025-04-10"));
  // Nothing is due after the full return, so no date makes this bill overdue.
  EXPECT_FALSE(byId.at("b2").overdueOn("2099-01-01"));
  // A quotation has a total of 20'000 but is no debt, so its due part is 0.
  EXPECT_EQ(q.bills({.type = "quotation"}).now().at(0).duePaise(), 0);
  // The note carries the id b2, and the summary turns it into that bill's printed number.
  EXPECT_EQ(q.bills({.type = "credit_note"}).now().at(0).sourceNumber, "INV-0002");
}

TEST_F(BillQueries, StatusFiltersFirmsAndTheRecycleBin) {
  Invoice binned = invoiceRow("b1", "sale", 1, "2025-04-01", 1'000);
  // A binned bill leaves the normal list and is reached by asking for its status or through
  // deletedBills.
  binned.status = "deleted";
  binned.binnedAt = DateTime(1'700'100'000);
  put(db->invoices(), binned);
  Invoice firmA = invoiceRow("b2", "sale", 2, "2025-04-02", 1'000);
  firmA.firmId = "firm-a";
  put(db->invoices(), firmA);
  Invoice firmB = invoiceRow("b3", "sale", 3, "2025-04-03", 1'000);
  firmB.firmId = "firm-b";
  put(db->invoices(), firmB);
  Invoice noFirm = invoiceRow("b4", "sale", 4, "2025-04-04", 1'000);
  put(db->invoices(), noFirm);
  Invoice emptyFirm = invoiceRow("b5", "sale", 5, "2025-04-05", 1'000);
  // An empty firm id is a different case from a missing one, and the two behave differently under
  // the firm filter below.
  emptyFirm.firmId = "";
  put(db->invoices(), emptyFirm);

  EXPECT_EQ(numbers(q.bills().now()),
            (std::vector<std::string>{"INV-0005", "INV-0004", "INV-0003", "INV-0002"}));
  EXPECT_EQ(numbers(q.bills({.status = std::string("deleted")}).now()),
            (std::vector<std::string>{"INV-0001"}));
  EXPECT_EQ(numbers(q.deletedBills().now()), (std::vector<std::string>{"INV-0001"}));
  // The first firm owns bills without a firm; a firm stored as "" is always shown.
  EXPECT_EQ(numbers(q.bills({.firms = FirmsScope{"firm-a", {"firm-a"}}}).now()),
            (std::vector<std::string>{"INV-0005", "INV-0004", "INV-0002"}));
  // INV-0004 has no firm and so goes with firm-a, which is not chosen here. INV-0005 has the empty
  // firm id and stays.
  EXPECT_EQ(numbers(q.bills({.firms = FirmsScope{"firm-a", {"firm-b"}}}).now()),
            (std::vector<std::string>{"INV-0005", "INV-0003"}));
  // The end date is inclusive, as the bill of 4 April is returned. The limit must apply after the
  // date filter, or the bill of 5 April would use up the single place.
  EXPECT_EQ(
      numbers(
          q.bills({.from = std::string("2025-04-03"), .to = std::string("2025-04-04"), .limit = 1})
              .now()),
      (std::vector<std::string>{"INV-0004"}));
}

TEST_F(BillQueries, BilledAsFollowsQuotationsOrdersAndSales) {
  put(db->invoices(), invoiceRow("q1", "quotation", 1, "2025-04-01", 1'000));
  Invoice order = invoiceRow("o1", "sale_order", 2, "2025-04-02", 1'000);
  order.sourceDocumentId = "q1";
  put(db->invoices(), order);
  Invoice sale = invoiceRow("s1", "sale", 3, "2025-04-03", 1'000);
  sale.sourceDocumentId = "o1";
  put(db->invoices(), sale);
  // Each document reports the next one made from it, so the quotation shows the order INV-0002 and
  // not the sale at the end of the chain.
  EXPECT_EQ(q.bills({.type = "quotation"}).now().at(0).billedAs, "INV-0002");
  EXPECT_EQ(q.bills({.type = "sale_order"}).now().at(0).billedAs, "INV-0003");
  // Nothing was made from the sale, so it has no later document to show.
  EXPECT_EQ(q.bills().now().at(0).billedAs, std::nullopt);
}

TEST_F(BillQueries, DetailGathersLinesPartyShopAndItemsAndFollowsPayments) {
  // The firm is left without a GSTIN and a state code, so the checks below show which details it
  // supplies and which fall back to the business.
  Firm firm;
  firm.id = "firm-2";
  firm.name = "Asha Wholesale";
  firm.address = "Market Road";
  firm.isActive = true;
  firm.fieldHlcs = "{}";
  put(db->firms(), firm);
  put(db->parties(), partyRow("p1", "Ravi"));
  Item box = itemRow("i1", "Soap");
  box.baseUnit = "box";
  // A box holds 12 pieces, so this item appears in baseSizes. The rice has a base size of one unit
  // and gets no entry.
  box.baseSizeMilli = 12'000;
  box.brand = "Lux";
  box.barcode = "890123";
  put(db->items(), box);
  Item loose = itemRow("i2", "Rice");
  loose.baseUnit = "kg";
  loose.baseSizeMilli = 1'000;
  put(db->items(), loose);
  StaffMember salesman;
  salesman.id = "st1";
  salesman.name = "Vijay";
  salesman.payType = "monthly";
  salesman.fieldHlcs = "{}";
  put(db->staffMembers(), salesman);
  Invoice sale = invoiceRow("b1", "sale", 1, "2025-04-01", 20'000, "p1");
  sale.firmId = "firm-2";
  sale.salesmanId = "st1";
  put(db->invoices(), sale);
  put(db->invoiceLines(), lineRow("l2", "b1", 2, "i2", 1'000));
  put(db->invoiceLines(), lineRow("l1", "b1", 1, "i1", 1'000));
  // A line without an item still belongs to the bill but adds nothing to the maps of brands,
  // barcodes and sizes.
  put(db->invoiceLines(), lineRow("l3", "b1", 3, std::nullopt, 1'000));
  // This debit of 20'000 is the whole ledger of the party and so becomes its balance.
  LedgerEntry e{std::nullopt, "e1",         "j1",         "invoice", "b1", "receivables",
                "p1",         std::nullopt, "2025-04-01", 20'000,    0};
  put(db->ledgerEntries(), e);

  std::vector<std::optional<BillDetail>> seen;
  auto sub = q.bill("b1").listen([&](const std::optional<BillDetail>& d) { seen.push_back(d); });
  // A listener gets the current value at once, before any further change.
  ASSERT_EQ(seen.size(), 1u);
  // This refers into the vector, which may move its elements as it grows, so it must not be read
  // after the payments below are saved.
  const BillDetail& d = *seen.at(0);
  EXPECT_EQ(d.lines.at(0).id, "l1");
  EXPECT_EQ(d.lines.size(), 3u);
  EXPECT_EQ(d.party->name, "Ravi");
  EXPECT_EQ(d.partyBalancePaise, 20'000);
  // Name and address come from the firm, while the legal name and state code stay those of the
  // business.
  EXPECT_EQ(d.shop.name, "Asha Wholesale");
  EXPECT_EQ(d.shop.legalName, "Asha Stores");
  EXPECT_EQ(d.shop.gstMode, "none");  // the firm has no GSTIN
  EXPECT_EQ(d.shop.gstin, std::nullopt);
  EXPECT_EQ(d.shop.stateCode, "27");
  EXPECT_EQ(d.shop.address, "Market Road");
  EXPECT_EQ(d.brands, (std::map<std::string, std::string>{{"i1", "Lux"}}));
  EXPECT_EQ(d.barcodes, (std::map<std::string, std::string>{{"i1", "890123"}}));
  EXPECT_EQ(d.baseSizes, (std::map<std::string, std::int64_t>{{"i1", 12'000}}));
  EXPECT_EQ(d.salesmanName, "Vijay");
  EXPECT_TRUE(d.paymentModes.empty());

  put(db->payments(), paymentRow("pay1", "p1", 5'000, "2025-04-01", "in", "upi"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", "b1", 5'000));
  put(db->payments(), paymentRow("pay2", "p1", 5'000, "2025-04-01", "in", "cash"));
  put(db->paymentAllocations(), allocationRow("a2", "pay2", "b1", 5'000));
  // The four writes may notify in different numbers of steps, so the test sets a lower limit and
  // then looks at the latest value.
  ASSERT_GE(seen.size(), 3u);
  // Cash is listed before upi although the upi payment was saved first.
  EXPECT_EQ(seen.back()->paymentModes, (std::vector<std::string>{"cash", "upi"}));
  EXPECT_EQ(seen.back()->summary.paidPaise, 10'000);

  // Changing the id makes the watched bill vanish: the listener gets an empty value, while the
  // same bill can be read under its new id.
  db->execute("UPDATE invoices SET id = 'gone' WHERE id = 'b1'");
  EXPECT_EQ(seen.back(), std::nullopt);
  EXPECT_EQ(q.billNow("gone")->summary.number, "INV-0001");
}

TEST_F(BillQueries, ShopOfARegisteredFirm) {
  BusinessData business = businessRow();
  business.moreDetails = R"([{"name":"PAN","value":"AAAAA0000A","print":true}])";
  Firm firm;
  firm.id = "f";
  firm.name = "Second";
  firm.gstin = "29BBBBB0000B1Z5";
  firm.stateCode = "29";
  firm.isActive = true;
  firm.fieldHlcs = "{}";
  const BusinessData shop = billShop(business, firm);
  // A GSTIN on the firm makes the shop regular, and its state code 29 is used. The extra details
  // still come from the business.
  EXPECT_EQ(shop.gstMode, "regular");
  EXPECT_EQ(shop.stateCode, "29");
  EXPECT_EQ(shop.moreDetails, business.moreDetails);
  // With no firm the business comes back unchanged.
  EXPECT_EQ(billShop(business, std::nullopt), business);
}

TEST_F(BillQueries, OrderPendingSharesDeliveriesOutInLineOrder) {
  put(db->invoices(), invoiceRow("o1", "sale_order", 1, "2025-04-01", 1'000));
  // Ten boxes of 12 are 120 pieces. The sale delivers 60 pieces, which is five boxes, so 5'000
  // remain pending.
  put(db->invoiceLines(), lineRow("ol1", "o1", 1, "box-item", 10'000, 12'000));
  // Two lines order the same item. Of the 7'000 delivered, the first takes 5'000 and the second
  // the other 2'000, which leaves 3'000 pending.
  put(db->invoiceLines(), lineRow("ol2", "o1", 2, "rice", 5'000));
  put(db->invoiceLines(), lineRow("ol3", "o1", 3, "rice", 5'000));
  // With no item there is nothing to match a delivery against, so all 2'000 stay pending.
  put(db->invoiceLines(), lineRow("ol4", "o1", 4, std::nullopt, 2'000));
  Invoice sale = invoiceRow("s1", "sale", 2, "2025-04-02", 1'000);
  sale.sourceDocumentId = "o1";
  put(db->invoices(), sale);
  put(db->invoiceLines(), lineRow("sl1", "s1", 1, "box-item", 60'000));
  put(db->invoiceLines(), lineRow("sl2", "s1", 2, "rice", 7'000));
  // A challan made from the order does not count as delivered.
  Invoice challan = invoiceRow("c1", "delivery_challan", 3, "2025-04-02", 0);
  challan.sourceDocumentId = "o1";
  put(db->invoices(), challan);
  // If this 3'000 counted, the second rice line would come out at 0 instead of 3'000.
  put(db->invoiceLines(), lineRow("cl1", "c1", 1, "rice", 3'000));

  std::vector<std::int64_t> pending;
  for (const auto& p : q.orderPending("o1")) pending.push_back(p.pendingMilli);
  EXPECT_EQ(pending, (std::vector<std::int64_t>{5'000, 0, 3'000, 2'000}));
  EXPECT_EQ(q.openOrders().size(), 1u);

  // These lines deliver the missing 60 pieces and 3'000 of rice, which completes both items.
  put(db->invoiceLines(), lineRow("sl3", "s1", 3, "box-item", 60'000));
  put(db->invoiceLines(), lineRow("sl4", "s1", 4, "rice", 3'000));
  // The line without an item would keep the order open for good, so it has to go before the order
  // can count as complete.
  db->execute("DELETE FROM invoice_lines WHERE id = 'ol4'");
  EXPECT_TRUE(q.openOrders().empty());
}

TEST_F(BillQueries, FieldValuesMostRecentFirst) {
  Invoice a = invoiceRow("b1", "sale", 1, "2025-04-01", 1'000);
  a.customFields = R"({"vehicle":"MH12"})";
  put(db->invoices(), a);
  Invoice b = invoiceRow("b2", "sale", 2, "2025-04-03", 1'000);
  b.customFields = R"({"vehicle":"KA01"})";
  put(db->invoices(), b);
  Invoice c = invoiceRow("b3", "sale", 3, "2025-04-02", 1'000);
  c.customFields = R"({"vehicle":"MH12","driver":"Raju"})";
  put(db->invoices(), c);
  // Values are ordered by bill date, not by saving order, and listed once. KA01 is from 3 April,
  // and MH12 was last used on 2 April.
  EXPECT_EQ(q.billFieldValues("vehicle"), (std::vector<std::string>{"KA01", "MH12"}));
  EXPECT_EQ(q.billFieldValues("driver"), (std::vector<std::string>{"Raju"}));
}

TEST_F(BillQueries, FieldValuesOfNamesAPathCannotSpell) {
  Invoice a = invoiceRow("b1", "sale", 1, "2025-04-01", 1'000);
  // The nested "Dr" object is a trap: splitting the first name at its dot would lead into it and
  // return "no" instead of "Rao".
  a.customFields = R"({"Dr. \"A\\B\"":"Rao","Dr":{" \"A\\B\"":"no"},"x.y":"dot","a\"b":"quote"})";
  put(db->invoices(), a);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Dr. \"A\\B\"", "Rao"}, {"x.y", "dot"}, {"a\"b", "quote"}};
  for (const auto& [name, value] : cases) {
    EXPECT_EQ(q.billFieldValues(name), (std::vector<std::string>{value})) << name;
  }
  // Part of a field name finds nothing, as the whole name must match.
  EXPECT_TRUE(q.billFieldValues("Dr. ").empty());
}

}  // namespace
}  // namespace morvane::query_test

namespace morvane::query_test {
namespace {

// A document of one person in one firm, as the sight tests save it.
struct Row {
  const char* id;
  const char* type;
  // No value means a document saved without a firm.
  std::optional<std::string> firm;
  // Saved as createdBy. One document below has no maker and another an empty one, and the two are
  // kept apart.
  std::optional<std::string> maker;
};

// The quick search and the lists keep to what the reader may see, and agree with the
// sight's own answer for every document.
TEST_F(BillQueries, SearchAndListsShowOnlyWhatTheSightSees) {
  // Mixes types, firms and makers so that a filter that forgets one of them gives a different set
  // for some reader.
  const Row rows[] = {
      {"s1", "sale", std::nullopt, "u1"},
      {"s2", "sale", "F2", "u2"},
      {"s3", "sale", "F3", "u2"},
      {"p1", "purchase", std::nullopt, "u1"},
      {"p2", "purchase", "F2", "u2"},
      {"q1", "quotation", std::nullopt, "u2"},
      {"c1", "credit_note", "F2", std::nullopt},
      {"s4", "sale", "F1", ""},
  };
  int number = 1;
  for (const auto& r : rows) {
    Invoice bill = invoiceRow(r.id, r.type, number++, "2025-04-01", 10'000);
    bill.firmId = r.firm;
    bill.createdBy = r.maker;
    put(db->invoices(), bill);
  }
  const std::vector<std::string> every = {"billing", "purchases", "orders", "reports"};
  const auto grid = [](const char* json) {
    return UserGrid::fromJson(nlohmann::ordered_json::parse(json));
  };
  // Covers limits by right, by own documents, by firm and by permissions for one firm, with a
  // missing user and an empty firm list as edge cases. The second entry is used by position after
  // the loop, so add new ones at the end.
  const BillSight sights[] = {
      BillSight(),
      BillSight::of({"billing"}, UserGrid(), "u2", "F1"),
      BillSight::of(every, grid(R"({"scope":"own"})"), "u2", "F1"),
      BillSight::of(every, grid(R"({"firm_ids":["F1","F2"]})"), "u1", "F1"),
      BillSight::of(every, grid(R"({"permissions":{"sale_invoice":["view"]},
                             "firm_permissions":{"F2":{"purchase_docs":["view"]}}})"),
                    "u1", "F1"),
      BillSight::of(every, grid(R"({"scope":"own"})"), std::nullopt, "F1"),
      BillSight::of(every, grid(R"({"firm_ids":[]})"), "u1", "F1"),
      BillSight::of({"purchases"}, grid(R"({"firm_ids":["F2"]})"), "u1", "F1"),
  };
  // Every document and one payment each way in each firm are lines of one party, so the
  // statement is judged by the same rule.
  db->execute("INSERT INTO parties (id, name) VALUES ('ram', 'Ram')");
  db->execute("UPDATE invoices SET party_id = 'ram'");
  struct Pay {
    const char* id;
    const char* direction;
    std::optional<std::string> firm;
  };
  const Pay payments[] = {{"m1", "in", std::nullopt},
                          {"m2", "in", "F2"},
                          {"m3", "out", std::nullopt},
                          {"m4", "out", "F3"}};
  for (const auto& m : payments) {
    db->execute(
        "INSERT INTO payments (id, firm_id, party_id, direction, mode, amount_paise, paid_on) "
        "VALUES (?, ?, 'ram', ?, 'cash', 100, '2025-04-02')",
        {std::string(m.id), m.firm ? SqlValue(*m.firm) : SqlValue(), std::string(m.direction)});
  }
  // Writes one line for each document and payment, plus an opening balance. That line has the
  // party itself as its source, which is why "ram" turns up among the source ids.
  db->execute(
      "INSERT INTO ledger_entries (id, journal_id, source_type, source_id, account, party_id, "
      "entry_date, debit_paise, credit_paise) SELECT 'e-' || id, 'j-' || id, 'invoice', id, "
      "'receivable', 'ram', '2025-04-01', 10, 0 FROM invoices UNION ALL SELECT 'e-' || id, "
      "'j-' || id, 'payment', id, 'receivable', 'ram', '2025-04-02', 0, 1 FROM payments UNION "
      "ALL SELECT 'e-open', 'j-open', 'opening', 'ram', 'receivable', 'ram', '2025-03-31', 5, 0");
  for (std::size_t k = 0; k < std::size(sights); ++k) {
    const BillSight& sight = sights[k];
    std::set<std::string> expected;
    for (const auto& r : rows) {
      // The expected set comes from the sight's answer on the stored owner of each document, so
      // the queries are compared with the rule itself and not with lists written by hand.
      const auto owner = q.billOwner(r.id);
      ASSERT_TRUE(owner);
      if (sight.sees(*owner)) expected.insert(r.id);
    }
    std::set<std::string> found;
    // An empty search text matches everything, so the sight is all that narrows the result.
    for (const auto& b : q.findBills("", sight)) found.insert(b.invoice.id);
    EXPECT_EQ(found, expected) << "sight " << k;
    std::set<std::string> listed;
    // The list is asked for one type at a time, and the results are joined before the comparison.
    for (const char* type : {"sale", "purchase", "quotation", "credit_note"})
      for (const auto& b : q.bills({.type = type, .sight = sight}).now())
        listed.insert(b.invoice.id);
    EXPECT_EQ(listed, expected) << "sight " << k;

    std::set<std::string> paysSeen = {"ram"};  // the opening balance is no document
    for (const auto& m : payments)
      if (sight.seesPayment(m.direction, m.firm)) paysSeen.insert(m.id);
    std::set<std::string> lines;
    // Document and payment ids do not overlap, so the source id is enough to tell the lines apart.
    for (const auto& line : q.statement("ram", sight).now()) lines.insert(line.sourceId);
    std::set<std::string> all = expected;
    all.insert(paysSeen.begin(), paysSeen.end());
    EXPECT_EQ(lines, all) << "sight " << k;
  }
  // Four sales, one quotation and one credit note make six, and the two purchases stay hidden.
  EXPECT_EQ(q.findBills("", sights[1]).size(), 6u) << "billing sees sales, notes and quotes";
  EXPECT_FALSE(q.billOwner("nothing"));
}

// A product's history, the open orders and the pending orders report, the containers out,
// the schedule register, a party's history, the registers' filter and the bills a payment
// settled hand one person the documents of many: each keeps to what the sight sees.
TEST_F(BillQueries, EveryReadOfManyPeoplesDocumentsKeepsToTheSight) {
  put(db->parties(), partyRow("ram", "Ram"));
  put(db->items(), itemRow("syrup", "Cough Syrup"));
  // Without the schedule and the returnable mark, the schedule register and the containers would
  // have nothing to show, and their checks would prove little.
  db->execute("UPDATE items SET drug_schedule = 'H', returnable = 1 WHERE id = 'syrup'");
  const Row rows[] = {
      {"s1", "sale", std::nullopt, "u1"},
      {"s2", "sale", "F2", "u2"},
      {"s3", "sale", "F3", "u2"},
      {"o1", "sale_order", std::nullopt, "u1"},
      {"o2", "sale_order", "F2", "u2"},
      {"p1", "purchase", std::nullopt, "u1"},
      {"d1", "delivery_challan", "F2", "u1"},
  };
  int number = 1;
  for (const auto& r : rows) {
    Invoice bill = invoiceRow(r.id, r.type, number++, "2025-04-01", 10'000, "ram");
    bill.firmId = r.firm;
    bill.createdBy = r.maker;
    put(db->invoices(), bill);
    put(db->invoiceLines(), lineRow(std::string("l-") + r.id, r.id, 0, "syrup", 1000));
  }
  put(db->payments(), paymentRow("pay", "ram", 3'000, "2025-04-01"));
  // The payment of 3'000 settles three sales with 1'000 each, so the number of bills it shows
  // equals the number of sales in sight.
  for (const char* bill : {"s1", "s2", "s3"})
    put(db->paymentAllocations(), allocationRow(std::string("a-") + bill, "pay", bill, 1'000));
  const std::vector<std::string> every = {"billing", "purchases", "orders", "reports"};
  const auto grid = [](const char* json) {
    return UserGrid::fromJson(nlohmann::ordered_json::parse(json));
  };
  const BillSight sights[] = {
      BillSight(),
      BillSight::of({"billing"}, grid(R"({"scope":"own"})"), "u2", "F1"),
      BillSight::of(every, grid(R"({"firm_ids":["F1","F2"]})"), "u1", "F1"),
      BillSight::of(every, grid(R"({"permissions":{"purchase_docs":["view"]}})"), "u1", "F1"),
      BillSight::of({"billing"}, grid(R"({"firm_ids":[]})"), "u1", "F1"),
  };
  const ReportQueries reports(*db);
  const DateRange april{"2025-04-01", "2025-04-30"};
  for (std::size_t k = 0; k < std::size(sights); ++k) {
    const BillSight& sight = sights[k];
    // Works out the expected ids for the given types from the sight, so each read below can be
    // compared with the document types it covers.
    const auto seen = [&](std::initializer_list<const char*> types) {
      std::set<std::string> out;
      for (const auto& r : rows) {
        const bool ofType = std::any_of(types.begin(), types.end(),
                                        [&](const char* t) { return std::string(t) == r.type; });
        if (ofType && sight.sees(*q.billOwner(r.id))) out.insert(r.id);
      }
      return out;
    };
    const auto all = seen({"sale", "sale_order", "purchase", "delivery_challan"});
    const auto sales = seen({"sale"});

    std::set<std::string> history;
    for (const auto& move : q.productHistory("syrup", sight).now())
      if (move.documentId) history.insert(*move.documentId);
    EXPECT_EQ(history, all) << "sight " << k;

    std::set<std::string> open;
    for (const auto& order : q.openOrders(sight)) open.insert(order.invoice.id);
    // Nothing has been delivered against either order, so both are open and the sight alone
    // decides which are listed.
    EXPECT_EQ(open, seen({"sale_order"})) << "sight " << k;
    EXPECT_EQ(reports.pendingOrders(sight).size(), open.size()) << "sight " << k;

    const auto held = q.containersHeld(std::nullopt, sight).now();
    // Goods sent out by sale or challan count as held. Three sales and one challan in sight give
    // 4'000, and the purchase adds nothing.
    const auto out = static_cast<std::int64_t>(seen({"sale", "delivery_challan"}).size());
    // If the reader sees none of these documents the list may be empty, which counts as 0.
    EXPECT_EQ(held.empty() ? 0 : held.front().qtyMilli, out * 1000) << "sight " << k;

    // Each sale has a single line of the scheduled item, so rows and sales are equal in number.
    EXPECT_EQ(reports.scheduleRegister(april, sight).size(), sales.size()) << "sight " << k;

    std::set<std::string> party;
    for (const auto& bill : reports.partyHistory("ram", april, sight).bills) party.insert(bill.id);
    // The party's bills take in sales and purchases, but not orders or challans.
    EXPECT_EQ(party, seen({"sale", "purchase"})) << "sight " << k;

    // The name ends in an underscore because register is a reserved word.
    std::set<std::string> register_;
    for (const auto& bill : reports.saleTransactions(april, SaleFilter{.sight = sight}))
      register_.insert(bill.id);
    EXPECT_EQ(register_, sales) << "sight " << k;

    // The payment itself must still come back, as the result is dereferenced. It is the list of
    // settled bills that shrinks with the sight.
    EXPECT_EQ(q.payment("pay", sight).now()->bills.size(), sales.size()) << "sight " << k;
  }
}

}  // namespace
}  // namespace morvane::query_test
