// The query plans of the reports: every statement the report queries run is explained by
// SQLite, and none may read a table whole inside a correlated subquery, which repeats the
// whole read for every row of the outer query. The planner keeps no statistics of the data
// (nothing runs ANALYZE), so the plans of this small business are those of a large one.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "data/repositories/queries/queries.h"
#include "data/repositories/reports/report_fixture.h"
#include "domain/loyalty/loyalty_settings.h"

namespace morvane::report_test {
namespace {

struct PlanStep {
  std::int64_t id = 0;
  std::int64_t parent = 0;
  std::string detail;
};

// The steps that read a whole table ("SCAN t", also through an index) under a correlated
// subquery of any depth. A table-valued function over the row's own value (json_each of its
// fields) is no table.
std::vector<std::string> scansInCorrelatedSubqueries(const std::vector<PlanStep>& plan) {
  std::map<std::int64_t, const PlanStep*> byId;
  for (const PlanStep& step : plan) byId[step.id] = &step;
  const auto underCorrelated = [&](const PlanStep& step) {
    for (auto it = byId.find(step.parent); it != byId.end(); it = byId.find(it->second->parent)) {
      if (it->second->detail.starts_with("CORRELATED ")) return true;
      if (it->second->parent == it->second->id) break;
    }
    return false;
  };
  std::vector<std::string> out;
  for (const PlanStep& step : plan) {
    if (!step.detail.starts_with("SCAN ") || step.detail == "SCAN CONSTANT ROW") continue;
    if (step.detail.find(" VIRTUAL TABLE") != std::string::npos) continue;
    if (underCorrelated(step)) out.push_back(step.detail);
  }
  return out;
}

// The number of values a statement binds: its highest "?NNN" or counted "?", outside quotes.
int placeholders(std::string_view sql) {
  int highest = 0;
  char quote = 0;
  for (std::size_t k = 0; k < sql.size(); ++k) {
    const char c = sql[k];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"') {
      quote = c;
      continue;
    }
    if (c != '?') continue;
    int number = 0;
    while (k + 1 < sql.size() && sql[k + 1] >= '0' && sql[k + 1] <= '9') {
      number = number * 10 + (sql[++k] - '0');
    }
    highest = number > 0 ? std::max(highest, number) : highest + 1;
  }
  return highest;
}

class ReportPlans : public ReportTest {
 protected:
  const DateRange april{"2025-04-01", "2025-04-30"};

  std::vector<PlanStep> planOf(const std::string& sql) {
    std::vector<PlanStep> plan;
    const SqlArgs nulls(static_cast<std::size_t>(placeholders(sql)), SqlValue{});
    for (const auto& row : db->query("EXPLAIN QUERY PLAN " + sql, nulls)) {
      plan.push_back(PlanStep{std::get<std::int64_t>(row.at("id")),
                              std::get<std::int64_t>(row.at("parent")),
                              std::get<std::string>(row.at("detail"))});
    }
    return plan;
  }

  // A customer with a bill, a credit note made from it, a payment and an open order.
  void smallBusiness() {
    party("c1", "Ravi");
    item("it", {{"brand", "Lux"}});
    document("p1", "purchase", "2025-04-01", {plainLine("p1-l", "it", 10000, 10000)});
    document("s1", "sale", "2025-04-10", {plainLine("s1-l", "it", 4000, 25000)}, "c1");
    Payload back = plainLine("c1-l", "it", 1000, 25000);
    back["source_line_id"] = "s1-l";
    document("cn", "credit_note", "2025-04-12", {back}, "c1", {{"source_document_id", "s1"}});
    payment("pay", "c1", "in", 50000, "2025-04-11");
    document("o1", "sale_order", "2025-04-05", {plainLine("o1-l", "it", 2000, 25000)}, "c1");
  }

  // The SELECT statements `run` makes, in order.
  template <class Run>
  std::vector<std::string> statementsOf(Run run) {
    std::mutex seenMutex;
    std::vector<std::string> seen;
    db->setStatementObserver([&](std::string_view sql) {
      const std::lock_guard lock(seenMutex);
      if (sql.starts_with("SELECT") || sql.starts_with("WITH")) seen.emplace_back(sql);
    });
    run(ReportQueries(*db));
    db->setStatementObserver({});
    return seen;
  }
};

TEST_F(ReportPlans, NoReportQueryReadsATableWholeInsideACorrelatedSubquery) {
  smallBusiness();

  const std::string day = april.to;
  const std::vector<std::pair<std::string, std::function<void(const ReportQueries&)>>> reports = {
      {"ageing", [&](const ReportQueries& q) { q.ageing(day); }},
      {"billProfits", [&](const ReportQueries& q) { q.billProfits(day, april); }},
      {"partyBillProfits", [&](const ReportQueries& q) { q.partyBillProfits(day, april, "c1"); }},
      {"cancelledBills", [&](const ReportQueries& q) { q.cancelledBills(april); }},
      {"commissions", [&](const ReportQueries& q) { q.commissions(april); }},
      {"counterClosing", [&](const ReportQueries& q) { q.counterClosing(april, std::nullopt); }},
      {"dayBook", [&](const ReportQueries& q) { q.dayBook(april, std::nullopt); }},
      {"dayBookIndex", [&](const ReportQueries& q) { q.dayBookIndex(april, "cash", true); }},
      {"billProfitPages",
       [&](const ReportQueries& q) { q.billProfitsOf(q.billProfitFigures(day, april)); }},
      {"editedBills", [&](const ReportQueries& q) { q.editedBills(april); }},
      {"expenseTotals", [&](const ReportQueries& q) { q.expenseTotals(april); }},
      {"expenseList", [&](const ReportQueries& q) { q.expenseList(april); }},
      {"expiringStock", [&](const ReportQueries& q) { q.expiringStock(day); }},
      {"filedMonths", [&](const ReportQueries& q) { q.filedMonths(april); }},
      {"goodsByField", [&](const ReportQueries& q) { q.goodsByField(april, "k"); }},
      {"gst", [&](const ReportQueries& q) { q.gst(april); }},
      {"itemTotals",
       [&](const ReportQueries& q) { q.itemTotals(april, std::nullopt, std::nullopt, {}); }},
      {"partyHistory", [&](const ReportQueries& q) { q.partyHistory("c1", april, {}, true); }},
      {"pendingOrders", [&](const ReportQueries& q) { q.pendingOrders(); }},
      {"position", [&](const ReportQueries& q) { q.position(day); }},
      {"profit", [&](const ReportQueries& q) { q.profit(april); }},
      {"purchaseInvoices", [&](const ReportQueries& q) { q.purchaseInvoices(april); }},
      {"saleFilterChoices", [&](const ReportQueries& q) { q.saleFilterChoices(false); }},
      {"sales", [&](const ReportQueries& q) { q.sales(april, {}); }},
      {"salesByBrand", [&](const ReportQueries& q) { q.salesByBrand(april); }},
      {"salesBySalesman", [&](const ReportQueries& q) { q.salesBySalesman(april); }},
      {"saleTransactions", [&](const ReportQueries& q) { q.saleTransactions(april, {}); }},
      {"saleTransactionLines",
       [&](const ReportQueries& q) { q.saleTransactionLines(april, {}, false); }},
      {"scheduleRegister", [&](const ReportQueries& q) { q.scheduleRegister(april); }},
      {"serials", [&](const ReportQueries& q) { q.serials(day); }},
      {"staffMonth", [&](const ReportQueries& q) { q.staffMonth("2025-04", day); }},
      {"stock", [&](const ReportQueries& q) { q.stock(day); }},
      {"tdsTcs", [&](const ReportQueries& q) { q.tdsTcs(april); }},
      {"purchases", [&](const ReportQueries& q) { q.sales(april, {}, "purchase"); }},
      {"purchaseTransactions",
       [&](const ReportQueries& q) { q.saleTransactions(april, {}, true); }},
      {"debitNoteInvoices", [&](const ReportQueries& q) { q.purchaseInvoices(april, true); }},
      {"registerPages",
       [&](const ReportQueries& q) {
         for (const bool purchases : {false, true}) {
           const SaleTransactionIndex index = q.saleTransactionIndex(april, {}, purchases, 1);
           for (const RegisterPage& page : index.pages) {
             q.saleTransactionPage(april, {}, purchases, page);
             q.eachSaleTransactionLine(april, {}, purchases, page,
                                       [](const SaleTransaction&, const SaleTransactionLine&) {});
           }
         }
       }},
      {"gstPages",
       [&](const ReportQueries& q) {
         const GstPaging paging = q.gstPaging(april, std::nullopt, 1);
         for (const GstPart part :
              {GstPart::issues, GstPart::b2b, GstPart::b2cLarge, GstPart::creditNotes}) {
           q.gstPage(paging, part, 0);
         }
       }},
      {"itemNames", [&](const ReportQueries& q) { q.itemNames({"it"}); }},
      {"batchWarningDays", [&](const ReportQueries& q) { q.batchWarningDays(); }},
      {"loyaltyTotals",
       [&](const ReportQueries& q) {
         LoyaltySettings on;
         on.on = true;
         Queries(q.database()).loyaltyTotals(on);
       }},
  };

  std::mutex seenMutex;
  std::map<std::string, std::string> reportOf;  // statement to the first report that ran it
  std::string running;
  std::set<std::string> ran;  // the reports that ran a statement
  db->setStatementObserver([&](std::string_view sql) {
    const std::lock_guard lock(seenMutex);
    reportOf.emplace(std::string(sql), running);
    ran.insert(running);
  });
  for (const auto& [name, run] : reports) {
    running = name;
    run(ReportQueries(*db));
  }
  db->setStatementObserver({});

  for (const auto& [sql, report] : reportOf) {
    if (!sql.starts_with("SELECT") && !sql.starts_with("WITH")) continue;
    const std::vector<std::string> scans = scansInCorrelatedSubqueries(planOf(sql));
    EXPECT_TRUE(scans.empty()) << report << ": " << sql << "\n  "
                               << ::testing::PrintToString(scans);
  }
  for (const auto& [name, run] : reports) {
    EXPECT_TRUE(ran.contains(name)) << name << " ran no statement";
  }
}

// A period's costed reports find the credit notes made from its bills among the notes: the
// notes' half of the sold lines starts from the notes by their type, never from the period's
// bills, which would search each bill for the few notes there are.
TEST_F(ReportPlans, APeriodsSoldLinesFindTheCreditNotesFromTheNotes) {
  smallBusiness();
  for (const auto& [name, run] :
       std::vector<std::pair<std::string, std::function<void(const ReportQueries&)>>>{
           {"billProfits", [&](const ReportQueries& q) { q.billProfits(april.to, april); }},
           {"salesBySalesman", [&](const ReportQueries& q) { q.salesBySalesman(april); }}}) {
    std::size_t notesHalves = 0;
    for (const std::string& sql : statementsOf(run)) {
      if (sql.find("UNION ALL") == std::string::npos ||
          sql.find("credit_note") == std::string::npos)
        continue;
      const std::vector<PlanStep> plan = planOf(sql);
      const auto union_ = std::find_if(plan.begin(), plan.end(), [](const PlanStep& step) {
        return step.detail == "UNION ALL";
      });
      ASSERT_NE(union_, plan.end()) << sql;
      const auto first = std::find_if(union_, plan.end(), [](const PlanStep& step) {
        return step.detail.starts_with("SEARCH ") || step.detail.starts_with("SCAN ");
      });
      ASSERT_NE(first, plan.end()) << sql;
      EXPECT_TRUE(first->detail.starts_with("SEARCH c USING INDEX invoices_type_date"))
          << name << ": " << first->detail << "\n  in " << sql;
      ++notesHalves;
    }
    EXPECT_GE(notesHalves, 1u) << name;
  }
}

// One party's history, with the profit of its bills, reads that party's documents and the
// movements and purchases of their items, by index: no step reads a table whole or the
// documents of a type (of every date or of the period's), which would grow with the business
// rather than with the party.
TEST_F(ReportPlans, OnePartysHistoryReadsOnlyByThePartyAndItsItems) {
  smallBusiness();
  const auto statements = statementsOf([&](const ReportQueries& q) {
    q.partyHistory("c1", april, {}, true);
    q.partyBillProfits(april.to, april, "c1");
  });
  ASSERT_GE(statements.size(), 5u);
  for (const std::string& sql : statements) {
    for (const PlanStep& step : planOf(sql)) {
      const std::string& d = step.detail;
      // The business row and the few series (read whole for the bills' printed numbers) are
      // no cost that grows with the business.
      const bool wholeTable = d.starts_with("SCAN ") && d != "SCAN business" &&
                              d != "SCAN invoice_series" && d != "SCAN CONSTANT ROW" &&
                              !d.starts_with("SCAN (subquery");
      // By type, even within dates, it reads every document of that type in them.
      const bool everyOfAType = d.find("invoices_type_date") != std::string::npos;
      EXPECT_FALSE(wholeTable || everyOfAType) << d << "\n  in " << sql;
    }
  }
}

// The containers with customers read only the lines of returnable items, by item: a shop
// without containers reads no line, and one with them never every document of a type. The
// returnable items themselves are found by their index, not by reading every product.
TEST_F(ReportPlans, ContainersHeldReadOnlyTheLinesOfReturnableItems) {
  smallBusiness();
  const auto statements = statementsOf(
      [&](const ReportQueries& q) { Queries(q.database()).containersHeld(std::nullopt).now(); });
  ASSERT_EQ(statements.size(), 1u);
  for (const PlanStep& step : planOf(statements.front())) {
    const std::string& d = step.detail;
    EXPECT_FALSE(d.starts_with("SCAN l") || d.starts_with("SCAN i ") || d == "SCAN i" ||
                 d.find("invoices_type_date") != std::string::npos || d == "SCAN r")
        << d;
  }
}

TEST_F(ReportPlans, AFullScanInsideACorrelatedSubqueryIsFound) {
  const auto scans = scansInCorrelatedSubqueries(
      planOf("SELECT p.id, (SELECT count(*) FROM invoices i WHERE i.cash_customer_name = p.name) "
             "FROM parties p"));
  ASSERT_EQ(scans.size(), 1u);
  EXPECT_EQ(scans.front(), "SCAN i");
  EXPECT_TRUE(scansInCorrelatedSubqueries(
                  planOf("SELECT p.id, (SELECT count(*) FROM invoices i WHERE i.party_id = p.id) "
                         "FROM parties p"))
                  .empty());
}

}  // namespace
}  // namespace morvane::report_test
