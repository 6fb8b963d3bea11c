// The item list with stock and running-low rule, stock per place, batches, serials,
// reservations, expiring batches, product history and services due.
#include <gtest/gtest.h>

#include "core/time/business_date.h"
#include "data/repositories/queries/query_fixture.h"

namespace morvane::query_test {
namespace {

class ItemQueries : public QueryTest {
 protected:
  void SetUp() override { standardShop(); }
};

// A parent's stock is its own movements plus those of its live variants: 1000 + 4000 = 5000,
// without the 9000 of the deleted one. The variant also keeps its own row, so adding up the whole
// list would count its 4000 twice.
TEST_F(ItemQueries, VariantParentsSumLiveVariantsAndBarcodesMatchTrimmed) {
  Item parent = itemRow("shirt", "Shirt");
  parent.option1 = "Size";
  put(db->items(), parent);
  Item small = itemRow("shirt-s", "Shirt S");
  small.parentItemId = "shirt";
  put(db->items(), small);
  Item large = itemRow("shirt-l", "Shirt L");
  large.parentItemId = "shirt";
  large.deletedAt = DateTime(1'700'000'000);
  put(db->items(), large);
  Item soap = itemRow("soap", "Soap");
  soap.barcode = "8901";
  soap.taxRateId = "t18";
  put(db->items(), soap);
  put(db->taxRates(),
      TaxRate{"t18", "GST 18%", 1'800, true, std::nullopt, std::nullopt, std::nullopt, "{}"});
  put(db->stockMovements(), movementRow("m1", "shirt-s", 4'000));
  put(db->stockMovements(), movementRow("m2", "shirt-l", 9'000));
  put(db->stockMovements(), movementRow("m3", "shirt", 1'000));

  std::map<std::string, ItemStock> byId;
  for (const auto& s : q.items().now()) byId.emplace(s.item.id, s);
  EXPECT_EQ(byId.size(), 3u);
  EXPECT_EQ(byId.at("shirt").stockMilli, 5'000);
  EXPECT_EQ(byId.at("shirt-s").stockMilli, 4'000);
  EXPECT_FALSE(byId.at("shirt").runningLow());
  EXPECT_EQ(byId.at("soap").rateBp, 1'800);
  EXPECT_EQ(byId.at("shirt").rateBp, 0);

  const auto found = q.items(" 8901 ").now();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].item.id, "soap");
  // The underscore is searched for as a plain character. Taken as an SQL LIKE wildcard, it would
  // match any single character and bring back items.
  EXPECT_TRUE(q.items("_").now().empty());
}

// Needs no database, as the rule works on the struct alone. An item runs low at or below its
// level, so 5000 against 5000 counts and 5001 does not. With no level set the limit is zero, and
// an untracked item is never low, even at -1.
TEST(ItemStockRule, RunningLow) {
  struct Case {
    std::int64_t stock;
    std::optional<std::int64_t> low;
    bool track;
    bool expected;
  };
  const Case cases[] = {{0, std::nullopt, true, true},
                        {5'000, 5'000, true, true},
                        {5'001, 5'000, true, false},
                        {-1, std::nullopt, false, false},
                        {1, std::nullopt, true, false}};
  for (const auto& c : cases) {
    ItemStock s;
    s.item.trackStock = c.track;
    s.item.lowStockMilli = c.low;
    s.stockMilli = c.stock;
    EXPECT_EQ(s.runningLow(), c.expected) << c.stock;
  }
}

// The last argument names the first firm, which also takes the movements that carry no firm. For
// f1 that gives 1000 + 2000 = 3000, while f2 gets only its own rows.
TEST_F(ItemQueries, StockHereCountsUnfirmedMovementsForTheFirstFirmOnly) {
  put(db->stockMovements(), movementRow("m1", "i1", 1'000, std::nullopt, std::nullopt));
  put(db->stockMovements(), movementRow("m2", "i1", 2'000, std::nullopt, "f1"));
  put(db->stockMovements(), movementRow("m3", "i1", 4'000, std::nullopt, "f2"));
  put(db->stockMovements(), movementRow("m4", "i1", 8'000, "g1", "f2"));
  EXPECT_EQ(q.stockHere("i1", std::string("f1"), std::nullopt, "f1"), 3'000);
  // No godown means movements outside any godown, not the sum over all of them, so the 8000 in g1
  // is left out here and in the 7000 below.
  EXPECT_EQ(q.stockHere("i1", std::string("f2"), std::nullopt, "f1"), 4'000);
  EXPECT_EQ(q.stockHere("i1", std::nullopt, std::nullopt, "f1"), 7'000);
  EXPECT_EQ(q.stockHere("i1", std::string("f2"), std::string("g1"), "f1"), 8'000);
  // Here the rows without a firm keep a key of their own instead of going to the first firm, and
  // godowns are added together: f2 has 4000 + 8000 = 12000.
  EXPECT_EQ(q.stockByFirm("i1").now(), (std::map<std::optional<std::string>, std::int64_t>{
                                           {std::nullopt, 1'000}, {"f1", 2'000}, {"f2", 12'000}}));
  EXPECT_EQ(q.stockInPlace("g1").now().at("i1"), 8'000);
  EXPECT_TRUE(q.godownsHoldStock());
}

// With true, batches go by when they were received, and those never received follow by expiry: b2
// (1 April), b3 (5 April), then b4 and b1. With false, expiry alone leads and b2, which has none,
// goes last.
TEST_F(ItemQueries, BatchesOldestReceivedFirstThenByExpiry) {
  const auto batch = [&](std::string id, std::string number, std::optional<std::string> expiry) {
    put(db->batches(),
        Batche{id, "i1", number, expiry, std::nullopt, std::nullopt, std::nullopt, "{}"});
  };
  put(db->items(), itemRow("i1", "Soap"));
  batch("b1", "B1", "2026-01-01");
  batch("b2", "B2", std::nullopt);
  batch("b3", "B3", "2025-06-01");
  batch("b4", "B4", "2025-06-01");
  StockMovement late = movementRow("m1", "i1", 5'000);
  late.batchId = "b3";
  late.occurredOn = "2025-04-05";
  put(db->stockMovements(), late);
  // Stored after the later receipt on purpose of the check: the order must follow occurredOn, not
  // the order of the rows.
  StockMovement early = movementRow("m2", "i1", 2'000);
  early.batchId = "b2";
  early.occurredOn = "2025-04-01";
  put(db->stockMovements(), early);
  // Brings b2 back to zero. The batch stays in both lists with stock 0.
  StockMovement out = movementRow("m3", "i1", -2'000);
  out.batchId = "b2";
  put(db->stockMovements(), out);

  const auto ids = [](const std::vector<BatchStock>& list) {
    std::vector<std::string> out;
    for (const auto& b : list) out.push_back(b.id + ":" + std::to_string(b.stockMilli));
    return out;
  };
  EXPECT_EQ(ids(q.batches("i1", true).now()),
            (std::vector<std::string>{"b2:0", "b3:5000", "b4:0", "b1:0"}));
  EXPECT_EQ(ids(q.batches("i1", false).now()),
            (std::vector<std::string>{"b3:5000", "b4:0", "b1:0", "b2:0"}));
  // Only b3 holds stock; b2 has stock 0 and never expires anyway.
  const auto expiring = q.expiringBatches("2025-12-31").now();
  ASSERT_EQ(expiring.size(), 1u);
  EXPECT_EQ(expiring[0].batch.id, "b3");
  EXPECT_EQ(expiring[0].itemName, "Soap");
  // The batch and its 5000 remain, but a deleted item must take its batches off the expiry list.
  db->execute("UPDATE items SET deleted_at = 1 WHERE id = 'i1'");
  EXPECT_TRUE(q.expiringBatches("2025-12-31").now().empty());
}

// A serial's state is the sum of its directions per item: 1 is in stock, 0 is gone, and anything
// else is a problem. "SN-AB 12" was received once and sold twice, giving -1, and F9 was received
// twice, giving 2.
TEST_F(ItemQueries, SerialsInStockProblemsAndHistory) {
  put(db->items(), itemRow("tv", "Television"));
  put(db->items(), itemRow("fan", "Fan"));
  put(db->parties(), partyRow("p1", "Ravi"));
  Invoice sale = invoiceRow("s1", "sale", 1, "2025-04-02", 1'000, "p1");
  put(db->invoices(), sale);
  InvoiceLine line = lineRow("l1", "s1", 1, "tv", 1'000);
  line.details = R"({"warranty_months":12})";
  put(db->invoiceLines(), line);
  const auto entry = [&](std::string id, std::string item, std::string serial, int dir,
                         std::optional<std::string> invoice = std::nullopt) {
    // The day comes from the digit in the id, so e3 falls on 2025-04-03. This holds for single
    // digits only.
    put(db->serialEntries(), SerialEntry{id, item, serial, dir, "2025-04-0" + id.substr(1), invoice,
                                         dir > 0 ? "purchase" : "sale"});
  };
  entry("e1", "tv", "SN-AB 12", 1);
  entry("e2", "tv", "SN-AB 12", -1, "s1");
  entry("e3", "tv", "SN-AB 12", -1, "s1");
  entry("e4", "tv", "AB12", 1);
  entry("e5", "fan", "AB12", 1);
  entry("e6", "fan", "F9", 1);
  entry("e7", "fan", "F9", 1);

  EXPECT_EQ(q.serialsInStock("tv").now(), (std::vector<std::string>{"AB12"}));
  EXPECT_EQ(q.itemOfSerialInStock("AB12"), std::nullopt);  // two items hold it
  // A sum of 2 still counts as in stock, so F9 is found here and also listed as a problem.
  EXPECT_EQ(q.itemOfSerialInStock("F9"), "fan");
  const auto problems = q.serialProblems().now();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0], (SerialProblem{"fan", "F9", 2}));
  EXPECT_EQ(problems[1], (SerialProblem{"tv", "SN-AB 12", -1}));

  // A single letter finds nothing, although the serials contain it.
  EXPECT_TRUE(q.serialHistory(" a ", std::nullopt).now().empty());
  // The search ignores case and drops its spaces, so "ab 12" looks for AB12.
  const auto history = q.serialHistory("ab 12", std::nullopt).now();
  ASSERT_EQ(history.size(), 2u);  // "AB12" of two items; "SN-AB 12" has a space inside
  const auto sold = q.serialHistory("SN-AB 12", std::nullopt).now();
  EXPECT_TRUE(sold.empty());  // spaces are removed from the search, not from serials
  // The expected rows fit an order by serial and then by date: e4 for AB12, then e1, e2 and e3. So
  // index 1 is the receipt without a bill, and index 2 is the first sale, with number and party
  // from the bill and warranty from its line.
  const auto ofTv = q.serialHistory("", std::string("tv")).now();
  ASSERT_EQ(ofTv.size(), 4u);
  EXPECT_EQ(ofTv[1].number, std::nullopt);
  EXPECT_EQ(ofTv[2].number, "INV-0001");
  EXPECT_EQ(ofTv[2].party, "Ravi");
  EXPECT_EQ(ofTv[2].warrantyMonths, 12);
}

TEST_F(ItemQueries, ReservationsOfOpenDocuments) {
  // reservations() is given no date, so the quotation that must still be valid has to be dated by
  // the real current day.
  const std::string today = BusinessDate::today();
  put(db->parties(), partyRow("p1", "Ravi"));
  put(db->invoices(), invoiceRow("o1", "sale_order", 1, "2025-04-01", 0, "p1"));
  put(db->invoiceLines(), lineRow("ol1", "o1", 1, "i1", 10'000));
  Invoice partly = invoiceRow("s1", "sale", 2, "2025-04-02", 0);
  // A sale made from an order releases only what it bills: 10000 ordered less 4000 leaves 6000
  // reserved.
  partly.sourceDocumentId = "o1";
  put(db->invoices(), partly);
  put(db->invoiceLines(), lineRow("sl1", "s1", 1, "i1", 4'000));

  Invoice stale = invoiceRow("q1", "quotation", 3, "2025-04-01", 0);
  stale.validUntil = "2000-01-01";
  put(db->invoices(), stale);
  put(db->invoiceLines(), lineRow("ql1", "q1", 1, "i1", 1'000));
  Invoice valid = invoiceRow("q2", "quotation", 4, "2025-04-03", 0);
  // The last day of validity still reserves; the quotation above, long past its date, does not.
  valid.validUntil = today;
  valid.cashCustomerName = "Walk-in";
  put(db->invoices(), valid);
  // The quantity is turned into base units by the line's factor, both in thousandths: 2000 * 12000
  // / 1000 = 24000. The next line has no item, so it can reserve nothing.
  put(db->invoiceLines(), lineRow("ql2", "q2", 1, "i2", 2'000, 12'000));
  put(db->invoiceLines(), lineRow("ql3", "q2", 2, std::nullopt, 2'000));
  Invoice billed = invoiceRow("q3", "quotation", 5, "2025-04-04", 0);
  put(db->invoices(), billed);
  put(db->invoiceLines(), lineRow("ql4", "q3", 1, "i1", 1'000));
  Invoice fromQuote = invoiceRow("s2", "sale", 6, "2025-04-05", 0);
  // Unlike an order, a quotation is released whole once a sale comes from it: s2 has no lines, yet
  // q3 reserves nothing.
  fromQuote.sourceDocumentId = "q3";
  put(db->invoices(), fromQuote);
  Invoice challan = invoiceRow("d1", "delivery_challan", 7, "2025-04-05", 0);
  // The challan in this test reserves its 500 with this flag set.
  challan.reservesStock = true;
  put(db->invoices(), challan);
  put(db->invoiceLines(), lineRow("dl1", "d1", 1, "i1", 500));

  const auto all = q.reservations();
  std::vector<std::string> seen;
  for (const auto& r : all) seen.push_back(r.documentId + ":" + std::to_string(r.qtyMilli));
  EXPECT_EQ(seen, (std::vector<std::string>{"o1:6000", "q2:24000", "d1:500"}));
  EXPECT_EQ(all[1].party, "Walk-in");
  EXPECT_EQ(q.reservations(std::string("o1"), std::string("i1")).size(), 1u);
  // Sums the open rows per item, so i1 has 6000 from the order and 500 from the challan.
  EXPECT_EQ(q.reservedByItem(),
            (std::map<std::string, std::int64_t>{{"i1", 6'500}, {"i2", 24'000}}));
}

// A bill line and the stock movement it caused are one event and must give one row. The movement
// m1 points at line l1 and is left out, while the opening stock has no line and is listed by
// itself.
TEST_F(ItemQueries, ProductHistoryListsLinesAndLooseMovements) {
  put(db->items(), itemRow("i1", "Soap"));
  Invoice sale = invoiceRow("s1", "sale", 1, "2025-04-02", 100'000);
  sale.tdsPaise = 1'000;
  put(db->invoices(), sale);
  put(db->invoiceLines(), lineRow("l1", "s1", 1, "i1", 2'000));
  put(db->payments(), paymentRow("pay1", std::nullopt, 99'000, "2025-04-02"));
  put(db->paymentAllocations(), allocationRow("a1", "pay1", "s1", 99'000));
  StockMovement fromLine = movementRow("m1", "i1", -2'000);
  fromLine.kind = "sale";
  fromLine.sourceId = "l1";
  put(db->stockMovements(), fromLine);
  StockMovement opening = movementRow("m2", "i1", 10'000);
  opening.kind = "opening";
  opening.occurredOn = "2025-04-02";
  put(db->stockMovements(), opening);

  const auto moves = q.productHistory("i1").now();
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_FALSE(moves[0].isDocument);  // same day: the movement row first
  EXPECT_EQ(moves[0].type, "opening");
  EXPECT_TRUE(moves[1].isDocument);
  EXPECT_EQ(moves[1].number, "INV-0001");
  // TDS comes off before the payment is set against the bill: 100000 - 1000 = 99000 payable, which
  // the allocation covers in full.
  EXPECT_EQ(moves[1].payablePaise, 99'000);
  EXPECT_EQ(moves[1].duePaise(), 0);
}

// A service falls due the given days after the bill: 1 April plus 30 is 1 May. The first argument
// is today and the second the last due date to list.
TEST_F(ItemQueries, ServicesDueHonourDoneAndSnoozedReminders) {
  put(db->parties(), partyRow("p1", "Ravi"));
  put(db->invoices(), invoiceRow("s1", "sale", 1, "2025-04-01", 0, "p1"));
  for (const std::string id : {"l1", "l2", "l3", "l4"}) {
    InvoiceLine l = lineRow(id, "s1", id[1] - '0', "i1", 1'000);
    l.details = R"({"service_days":30})";
    put(db->invoiceLines(), l);
  }
  put(db->invoiceLines(), lineRow("l5", "s1", 5, "i1", 1'000));
  put(db->serviceReminders(),
      ServiceReminder{"r2", "l2", std::nullopt, "2025-05-10", std::nullopt, "{}"});
  put(db->serviceReminders(),
      ServiceReminder{"r3", "l3", std::nullopt, "2025-05-11", std::nullopt, "{}"});
  put(db->serviceReminders(),
      ServiceReminder{"r4", "l4", "2025-05-01", std::nullopt, std::nullopt, "{}"});
  std::vector<std::string> lines;
  for (const auto& d : q.serviceDue("2025-05-10", "2025-05-17").now()) {
    lines.push_back(d.lineId + "@" + d.dueOn);
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"l1@2025-05-01", "l2@2025-05-01"}));
  // The list ends a day before the services fall due, so being overdue by today does not bring
  // them in.
  EXPECT_TRUE(q.serviceDue("2025-05-10", "2025-04-30").now().empty());
}

TEST_F(ItemQueries, NamesTransfersAndCategories) {
  Item a = itemRow("a", "A");
  a.brand = "lux";
  a.category = "Soaps";
  put(db->items(), a);
  Item b = itemRow("b", "B");
  b.brand = "Lux";
  put(db->items(), b);
  Item c = itemRow("c", "C");
  c.brand = "";
  put(db->items(), c);
  // Spellings that differ only in case stay separate brands.
  EXPECT_EQ(q.brands().now(), (std::vector<std::string>{"Lux", "lux"}));
  EXPECT_EQ(q.categories("items").now(), (std::vector<std::string>{"Soaps"}));
  // Categories are asked for by table name. A known table without categories gives an empty list,
  // while an unknown name is refused when the call is made.
  EXPECT_TRUE(q.categories("parties").now().empty());
  EXPECT_THROW(q.categories("items; DROP TABLE items"), QueryArgumentError);

  put(db->stockTransfers(),
      StockTransfer{std::nullopt, "t1", "T-1", "2025-04-01", std::nullopt, "g1", std::nullopt,
                    "active", std::nullopt, std::nullopt});
  put(db->stockTransferLines(),
      StockTransferLine{"tl1", "t1", "i1", 1, 1'000, std::nullopt, std::nullopt});
  put(db->stockTransferLines(),
      StockTransferLine{"tl2", "t1", "i2", 2, 1'000, std::nullopt, std::nullopt});
  // The count comes from the lines stored under transfer t1. Using at(0) makes an empty list throw
  // and fail the test instead of reading past the end.
  EXPECT_EQ(q.transfers().now().at(0).lineCount, 2);
}

}  // namespace
}  // namespace morvane::query_test
