// The stock, expiring, serial, container, pending-order, schedule and brand builders over
// plain rows: what runs low and how much to buy, the narrowing choices, the columns a right
// or a reservation brings, the expiry windows and the texts of odd serials.
#include "features/reports/goods_reports.h"

#include <gtest/gtest.h>

#include <map>

#include "data/repositories/reports/registers_fixture.h"
#include "features/reports/report_doc_reading.h"

namespace morvane {
namespace {

using namespace doc_reading;

// The helpers find sections and figures by their English titles and labels, so the builders must
// be given these same texts.
const AppLocalizations en = lookupAppLocalizations("en");

// The amount in thousandths of a unit. `std::get` throws when the cell is of another kind, so a
// column that changed its type fails the case.
std::int64_t qty(const Cell& cell) { return std::get<QtyCell>(cell.kind()).value; }

class GoodsReports : public query_test::RegisterTest {
 protected:
  void SetUp() override { standardShop(); }

  // A product holding the stock (thousandths) through one movement.
  Item product(const std::string& id, std::int64_t stockMilli,
               std::optional<std::int64_t> levelMilli = std::nullopt,
               std::optional<std::string> category = std::nullopt) {
    // The id is also the name, so the rows of a report can be matched to a case by their first
    // cell.
    Item it = itemRow(id, id);
    it.lowStockMilli = levelMilli;
    it.category = std::move(category);
    put(db->items(), it);
    // At zero there is no movement at all, so such a product also covers goods that never moved.
    if (stockMilli != 0) put(db->stockMovements(), movementRow("m-" + id, id, stockMilli));
    return it;
  }
  // A one-day period that is also today, with the right to reports. Cases about a longer period or
  // a reader without that right change the copy they get.
  ReportParams params(const std::string& day = "2025-04-30") {
    ReportParams p;
    p.range = {day, day};
    p.today = day;
    p.periodLabel = "Period";
    p.reportsRight = true;
    return p;
  }
};

TEST_F(GoodsReports, StockRunsLowAndBuysWholeUnits) {
  struct Case {
    std::string id;
    std::int64_t stock;
    std::optional<std::int64_t> level;
    // Zero and none differ: zero is a product listed as running low with nothing to buy, none is
    // one that must not be listed.
    std::optional<std::int64_t> toBuy;  // none: not running low
  };
  // With a level, the expected purchase fills up to twice the level: 2 x 5000 - 3000 = 7000 for
  // "under". Without one, stock at or below zero counts as low: a shortage of 2.5 is rounded up to
  // 3 whole units, and an empty shelf asks for 1.
  const std::vector<Case> cases = {
      {"empty", 0, std::nullopt, 1000},
      {"short", -2500, std::nullopt, 3000},
      {"under", 3000, 5000, 7000},
      {"at level", 5000, 5000, 5000},
      {"above", 6000, 5000, std::nullopt},
      {"level zero", 0, 0, 0},
      {"plenty", 4000, std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) product(c.id, c.stock, c.level);

  const ReportDoc doc = buildStockReport(reports, params(), en);
  std::map<std::string, std::int64_t> toBuy;
  for (const auto& row : titled(doc, "Running Low")->rows) toBuy[cellText(row[0])] = qty(row[3]);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Checks both directions, listed when it should be and absent when not, and so makes the `at`
    // below sure to find its key.
    ASSERT_EQ(toBuy.contains(c.id), c.toBuy.has_value());
    if (c.toBuy) {
      EXPECT_EQ(toBuy.at(c.id), *c.toBuy);
    }
  }
  // Five of the seven cases run low; "above" and "plenty" do not.
  EXPECT_EQ(number(keyed(doc, "running-low")->value), 5);
  EXPECT_EQ(number(labelled(doc, "Items below zero")->value), 1);
  // The section for variants is there though no product has any, so sections keep their places
  // when empty.
  EXPECT_EQ(titles(doc),
            (std::vector<std::string>{"Running Low", "Items below zero",
                                      "Products with variants (all together)", "Stock in hand"}));
}

TEST_F(GoodsReports, ACategoryNarrowsEveryCountAndSection) {
  product("soap", 0, std::nullopt, "Bath");
  product("rice", -1000, std::nullopt, "Food");
  // The parent has no category of its own; its variants carry "Bath". It must still head their
  // group in the narrowed report.
  Item parent = itemRow("shirt", "Shirt");
  parent.option1 = "Size";
  put(db->items(), parent);
  for (const char* size : {"S", "M"}) {
    Item v = itemRow(std::string("shirt-") + size, std::string("Shirt ") + size);
    v.parentItemId = "shirt";
    v.category = "Bath";
    put(db->items(), v);
    put(db->stockMovements(), movementRow(std::string("mv-") + size, v.id, 2000));
  }
  ReportParams p = params();
  p.category = "Bath";
  const ReportDoc doc = buildStockReport(reports, p, en);
  // Soap and the two shirts. The parent isn't counted as a product, and rice is in another
  // category.
  EXPECT_EQ(number(labelled(doc, "Products")->value), 3);
  EXPECT_EQ(number(keyed(doc, "running-low")->value), 1);
  // With none below zero the summary figure is left out altogether, while the section of that name
  // stays with no rows.
  EXPECT_EQ(labelled(doc, "Items below zero"), nullptr);
  EXPECT_EQ(titled(doc, "Running Low")->rows.size(), 1u);
  EXPECT_TRUE(titled(doc, "Items below zero")->rows.empty());
  const auto& variants = titled(doc, "Products with variants (all together)")->rows;
  ASSERT_EQ(variants.size(), 1u);
  EXPECT_EQ(cellText(variants[0][0]), "Shirt");
  EXPECT_EQ(number(variants[0][1]), 2);
  // The stock of both sizes together, 2 x 2000.
  EXPECT_EQ(qty(variants[0][2]), 4000);
  EXPECT_EQ(titled(doc, "Stock in hand")->rows.size(), 3u);
}

TEST_F(GoodsReports, ReservationsRightsAndLowOnlyDecideTheColumnsAndLines) {
  product("soap", 6000, 5000);
  product("tea", 0);
  const auto headers = [](const ReportDoc& doc) { return titled(doc, "Stock in hand")->headers; };

  const ReportDoc plain = buildStockReport(reports, params(), en);
  EXPECT_EQ(headers(plain), (std::vector<std::string>{"Product", "Category", "Stock", "Unit",
                                                      "Average cost", "Value"}));
  ASSERT_NE(keyed(plain, "stock-value"), nullptr);
  // The note on missing costs belongs to the value columns: it is gone again below, where the
  // reader lacks the right to see them.
  EXPECT_EQ(plain.notes().size(), 1u) << "products without a cost";

  ReportParams noRight = params();
  noRight.reportsRight = false;
  const ReportDoc limited = buildStockReport(reports, noRight, en);
  EXPECT_EQ(keyed(limited, "stock-value"), nullptr);
  EXPECT_EQ(headers(limited), (std::vector<std::string>{"Product", "Category", "Stock", "Unit"}));
  EXPECT_TRUE(limited.notes().empty());

  // Added after the first two reports on purpose: the columns "Reserved" and "Free to sell" appear
  // once something is reserved. The reader still lacks the right, so no cost columns come with
  // them.
  put(db->invoices(), invoiceRow("pf", "proforma", 1, "2025-04-20", 0));
  put(db->invoiceLines(), lineRow("pf-l", "pf", 1, "soap", 8000));
  const ReportDoc reserved = buildStockReport(reports, noRight, en);
  EXPECT_EQ(headers(reserved), (std::vector<std::string>{"Product", "Category", "Stock", "Reserved",
                                                         "Free to sell", "Unit"}));
  const auto& soap = titled(reserved, "Stock in hand")->rows.at(0);
  EXPECT_EQ(qty(soap[3]), 8000);
  // 6000 in stock less 8000 reserved. The shortfall is shown as a negative amount and not raised
  // to zero.
  EXPECT_EQ(qty(soap[4]), -2000);

  ReportParams low = params();
  low.lowOnly = true;
  const ReportDoc lowOnly = buildStockReport(reports, low, en);
  EXPECT_EQ(lowOnly.title(), "Running Low");
  ASSERT_EQ(lowOnly.summary().size(), 1u);
  EXPECT_EQ(lowOnly.summary()[0].label, "Products");
  EXPECT_EQ(lowOnly.summary()[0].key, "running-low");
  // This is the empty tea. Soap has less than nothing free to sell, but its stock in hand, 6000,
  // is above its level of 5000, and that is what decides.
  EXPECT_EQ(number(lowOnly.summary()[0].value), 1);
  EXPECT_EQ(titles(lowOnly), (std::vector<std::string>{"Running Low"}));
}

TEST_F(GoodsReports, ExpiryWindowsCountFromTheAsOnDate) {
  Item soap = product("soap", 0);
  // Gives a unit a cost of 10.00. The product is already stored, so the changed row is written
  // over it with `upsert`.
  soap.openingUnitCostPaise = 1000;
  db->upsert(db->items(), soap);
  // Each batch holds one unit, so the stock value below is simply 10.00 for each batch counted.
  const auto batch = [&](const std::string& id, const std::string& expiry) {
    put(db->batches(), Batche{id, "soap", "B-" + id, expiry});
    StockMovement m = movementRow("m-" + id, "soap", 1000);
    m.batchId = id;
    m.kind = "opening";
    put(db->stockMovements(), m);
  };
  // Around 30 April: the day before has expired, the day itself still counts as within 30 days,
  // and so does day 30. Day 31 opens the next window, and day 91 lies past the last one.
  batch("gone", "2025-04-29");
  batch("d", "2025-04-30");
  batch("d30", "2025-05-30");
  batch("d31", "2025-05-31");
  batch("d91", "2025-07-30");

  const ReportDoc doc = buildExpiringReport(reports, params(), en);
  EXPECT_EQ(number(keyed(doc, "expired-batches")->value), 1);
  EXPECT_EQ(keyed(doc, "expired-batches")->tone, Tone::bad);
  // Four units at 1000 paise: the expired batch is included, the one beyond 90 days is not.
  EXPECT_EQ(paise(labelled(doc, "Stock value")->value), 4000);
  std::vector<std::vector<std::string>> batches;
  for (const auto& s : doc.sections()) {
    // Starts a list for each section even if it has no rows, so the lists line up with the titles.
    batches.emplace_back();
    for (const auto& row : s.rows) batches.back().push_back(cellText(row[1]));
  }
  EXPECT_EQ(titles(doc),
            (std::vector<std::string>{"Already expired", "Expiring within 30 days",
                                      "Expiring within 60 days", "Expiring within 90 days"}));
  EXPECT_EQ(batches,
            (std::vector<std::vector<std::string>>{{"B-gone"}, {"B-d", "B-d30"}, {"B-d31"}, {}}));
}

TEST_F(GoodsReports, ExpiryWindowsFollowTheWarningDaysAndBatchesAreValuedByTheirOwnCost) {
  // The three windows are one, two and three times this number of days, here 10, 20 and 30.
  db->execute("UPDATE business SET batch_warning_days = 10");
  product("syrup", 0);
  // Two purchased batches: 2 at 10.00 each (B-old) and 2 at 16.00 each (B-new).
  const auto batch = [&](const std::string& id, const std::string& expiry, std::int64_t cost) {
    // The cost is reached through a chain: the batch's movement names the purchase line in
    // `sourceId`, and that line holds the amount for its two units.
    put(db->batches(), Batche{id, "syrup", "B-" + id, expiry});
    InvoiceLine l = lineRow("l-" + id, "p-" + id, 1, std::string("syrup"), 2000);
    l.taxablePaise = cost;
    l.totalPaise = cost;
    // Dividing the cost by 100 gives the two bills different numbers, 20 and 32.
    put(db->invoices(), invoiceRow("p-" + id, "purchase", cost / 100, "2025-04-01", cost));
    put(db->invoiceLines(), l);
    StockMovement m = movementRow("m-" + id, "syrup", 2000);
    m.batchId = id;
    m.kind = "purchase";
    m.sourceId = l.id;
    put(db->stockMovements(), m);
  };
  batch("old", "2025-05-10", 2000);  // day 10: within the warning
  batch("new", "2025-05-11", 3200);  // day 11: within twice the warning

  const ReportDoc doc = buildExpiringReport(reports, params(), en);
  EXPECT_EQ(titles(doc),
            (std::vector<std::string>{"Already expired", "Expiring within 10 days",
                                      "Expiring within 20 days", "Expiring within 30 days"}));
  const auto& within = titled(doc, "Expiring within 10 days")->rows;
  ASSERT_EQ(within.size(), 1u);
  EXPECT_EQ(cellText(within[0][1]), "B-old");
  // An average over the product, 13.00 a unit, would show 2600 for either batch. The total of 5200
  // would be the same, so these row checks are what tells the two ways apart.
  EXPECT_EQ(paise(within[0][5]), 2000);
  const auto& twice = titled(doc, "Expiring within 20 days")->rows;
  ASSERT_EQ(twice.size(), 1u);
  EXPECT_EQ(paise(twice[0][5]), 3200);
  EXPECT_EQ(paise(labelled(doc, "Stock value")->value), 5200);
}

TEST_F(GoodsReports, SerialsThatCameInOrWentOutTwiceAreToCheck) {
  product("phone", 0);
  // `direction` is 1 for a serial that came in and -1 for one that went out. A sound serial adds
  // up to 1 or 0.
  const auto entry = [&](const std::string& id, const std::string& serial, std::int64_t direction) {
    put(db->serialEntries(),
        SerialEntry{id, "phone", serial, direction, "2025-04-01", std::nullopt, "sale"});
  };
  // IMEI1 adds up to 1, IMEI2 to 2 and IMEI3 to -1, so the last two are to be checked.
  entry("e1", "IMEI1", 1);
  entry("e2", "IMEI2", 1);
  entry("e3", "IMEI2", 1);
  entry("e4", "IMEI3", 1);
  entry("e5", "IMEI3", -1);
  entry("e6", "IMEI3", -1);

  const ReportDoc doc = buildSerialsReport(reports, params(), en);
  // IMEI1 alone: a serial that came in twice is listed for checking and not counted as in stock.
  EXPECT_EQ(number(keyed(doc, "serials-in-stock")->value), 1);
  EXPECT_EQ(number(keyed(doc, "serials-to-check")->value), 2);
  const auto& check = titled(doc, "Numbers to check")->rows;
  ASSERT_EQ(check.size(), 2u);
  EXPECT_EQ(cellText(check[0][2]), "IMEI2 came in more often than it went out");
  EXPECT_EQ(cellText(check[1][2]), "IMEI3 went out more often than it came in (two counters?)");
}

TEST_F(GoodsReports, OrdersCountOnceAndScheduledLinesKeepTheirUnit) {
  product("soap", 0);
  put(db->invoices(), invoiceRow("o1", "sale_order", 1, "2025-04-02", 0));
  for (int k = 1; k <= 3; ++k)
    put(db->invoiceLines(), lineRow("ol" + std::to_string(k), "o1", k, "soap", 1000));
  const ReportDoc orders = buildPendingOrdersReport(reports, params(), en);
  // One order with three lines counts once in the summary, though each line has a row. It dates
  // from 2 April and the period is 30 April alone, so older orders are still listed.
  EXPECT_EQ(number(orders.summary()[0].value), 1);
  EXPECT_EQ(orders.sections()[0].rows.size(), 3u);

  Item drug = itemRow("drug", "Cough Syrup");
  drug.drugSchedule = "H";
  put(db->items(), drug);
  Invoice bill = invoiceRow("b1", "sale", 2, "2025-04-05", 5000);
  bill.prescription = R"({"patient":"Ravi","patient_address":"Pune","doctor":"Dr Rao"})";
  put(db->invoices(), bill);
  InvoiceLine boxes = lineRow("l1", "b1", 1, "drug", 2000, 10000);
  // The unit is set on the line and not on the product, and the register has to print it with the
  // quantity sold.
  boxes.unit = "box";
  put(db->invoiceLines(), boxes);
  ReportParams p = params();
  // The bill is of 5 April, outside the single day that `params` gives, so the register needs the
  // whole month.
  p.range = {"2025-04-01", "2025-04-30"};
  const ReportDoc schedule = buildScheduleRegisterReport(reports, p, en);
  ASSERT_EQ(schedule.sections()[0].rows.size(), 1u);
  const auto& row = schedule.sections()[0].rows[0];
  // The patient's name and address from the prescription share one cell, and the doctor has the
  // next.
  EXPECT_EQ(cellText(row[2]), "Ravi, Pune");
  EXPECT_EQ(cellText(row[3]), "Dr Rao");
  EXPECT_EQ(cellText(row[7]), "2 box");
}

}  // namespace
}  // namespace morvane
