// The party page's rules without widgets: buttons by rights, the overdue amount, the
// statement rows and the statement's periods.
#include "features/parties/party_page_model.h"

#include <gtest/gtest.h>

namespace morvane {
namespace {

const AppLocalizations en = lookupAppLocalizations("en");
const UserGrid balancesHidden(GridPermissions{{"party_balance", {}}, {"parties", {"view"}}}, "all",
                              std::nullopt, {});

// A positive balance, in paise, means the party owes the shop. The sign decides whether a reminder
// is offered.
PartyBalance owing(std::int64_t balance) {
  PartyBalance p;
  p.party.id = "p1";
  p.party.name = "Ram";
  p.balancePaise = balance;
  return p;
}

// A sale with an optional due date. It is final unless told otherwise, so a case names the status
// only when it differs.
BillSummary bill(std::int64_t total, std::optional<std::string> due, std::string status = "final") {
  BillSummary b;
  b.invoice.type = "sale";
  b.invoice.status = std::move(status);
  b.invoice.totalPaise = total;
  b.invoice.dueDate = std::move(due);
  return b;
}

TEST(PartyPageModel, StatementPeriodsAcrossTheYearEnds) {
  // Last month steps back over the year end to December 2025, and January still belongs to the
  // financial year that began on 1 April 2025. Last month runs to its own last day, while the
  // other periods end on the given day.
  const auto january = PartyPageModel::statementPeriods(en, "2026-01-15");
  EXPECT_EQ(january[0], (StatementPeriod{"This month", "2026-01-01", "2026-01-15"}));
  EXPECT_EQ(january[1], (StatementPeriod{"Last month", "2025-12-01", "2025-12-31"}));
  EXPECT_EQ(january[2], (StatementPeriod{"Financial year 2025-26", "2025-04-01", "2026-01-15"}));
  EXPECT_EQ(january[3], (StatementPeriod{"Everything", "2000-01-01", "2026-01-15"}));
  // 31 March is the last day of the financial year, so it still reads 2025-26. One day later a new
  // one starts, as the 1 April case below shows.
  const auto march = PartyPageModel::statementPeriods(en, "2026-03-31");
  EXPECT_EQ(march[1], (StatementPeriod{"Last month", "2026-02-01", "2026-02-28"}));
  EXPECT_EQ(march[2], (StatementPeriod{"Financial year 2025-26", "2025-04-01", "2026-03-31"}));
  EXPECT_EQ(PartyPageModel::statementPeriods(en, "2008-04-01")[2].label, "Financial year 2008-9");
  EXPECT_EQ(PartyPageModel::statementPeriods(en, "2099-05-02")[2].label, "Financial year 2099-0");
}

TEST(PartyPageModel, OnlyEverythingStartsAtThePartysEarliestLine) {
  const auto periods = PartyPageModel::statementPeriods(en, "2026-01-15");
  // The later line comes first on purpose: the earliest date has to be searched for, not taken
  // from the front.
  const std::vector<StatementLine> lines = {{"2024-05-03", "invoice", "b1", "A-1", 100},
                                            {"2023-11-30", "opening_balance", "o1", "", 50}};
  // Index 3 is Everything, which moves its start from 2000-01-01 to the earliest line, 2023-11-30.
  // With no lines it starts on its own last day, 2026-01-15. The other periods keep their start,
  // even when the first line is months later: 2025-04-01 stays although the line is from
  // 2025-12-20.
  struct Case {
    std::size_t period;
    std::vector<StatementLine> lines;
    const char* from;
  } cases[] = {{3, lines, "2023-11-30"},
               {3, {}, "2026-01-15"},
               {0, lines, "2026-01-01"},
               {2, {{"2025-12-20", "invoice", "b2", "A-2", 100}}, "2025-04-01"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.from);
    EXPECT_EQ(PartyPageModel::statementFrom(periods[k.period], k.lines), k.from);
  }
}

TEST(PartyPageModel, StatementRowsNewestFirstWithTitlesSignsAndTaps) {
  // The rows go in oldest first, each with a signed amount and the running balance after it:
  // 10000, then +5000 makes 15000, then -20000 makes -5000. The true at the end of the last
  // payment turns its title into money back.
  const std::vector<StatementRow> rows = {
      {"2026-01-01", "opening_balance", "o1", "", 10000, 10000},
      {"2026-01-02", "invoice", "b1", "INV-A-0001", 5000, 15000},
      {"2026-01-03", "payment", "pay1", "upi", -20000, -5000},
      {"2026-01-04", "payment", "pay2", "cheque", 0, -5000},
      {"2026-01-05", "invoice_cancel", "b1", "INV-A-0001", -5000, -10000},
      {"2026-01-06", "tds", "b2", "INV-A-0002", -100, -10100},
      {"2026-01-07", "purchase", "b3", "PUR-1", -300, -10400},
      {"2026-01-08", "credit_note", "n1", "CRN-A-0001", -4000, -14400},
      {"2026-01-09", "credit_note_cancel", "n1", "CRN-A-0001", 4000, -10400},
      {"2026-01-10", "debit_note", "n2", "DBN-A-0001", 200, -10200},
      {"2026-01-11", "payment", "pay3", "upi", 12600, 2400, true}};
  const PartyPageModel model(owing(1), {}, "2026-02-01");
  const auto views = model.statement(en, rows);
  ASSERT_EQ(views.size(), 11u);
  // Listed newest first, so want[i] belongs to rows[10 - i]. An amount above zero reads with a
  // plus and the others with a minus, the zero payment included. Bills, their cancellations, TDS
  // and supplier bills open the bill and payments open the payment, while returns and the old
  // balance open nothing.
  struct Want {
    const char* title;
    const char* amount;
    std::optional<std::string> opens;
  } want[] = {{"Money back (UPI)", "+ ₹126.00", "/payment/pay3"},
              {"Return to supplier DBN-A-0001", "+ ₹2.00", std::nullopt},
              {"Return CRN-A-0001 cancelled", "+ ₹40.00", std::nullopt},
              {"Return CRN-A-0001", "\u2212 ₹40.00", std::nullopt},
              {"Supplier bill PUR-1", "\u2212 ₹3.00", "/bill/b3"},
              {"TDS cut on bill INV-A-0002", "\u2212 ₹1.00", "/bill/b2"},
              {"Bill INV-A-0001 cancelled", "\u2212 ₹50.00", "/bill/b1"},
              {"Payment (Cash)", "\u2212 ₹0.00", "/payment/pay2"},
              {"Payment (UPI)", "\u2212 ₹200.00", "/payment/pay1"},
              {"Bill INV-A-0001", "+ ₹50.00", "/bill/b1"},
              {"Old balance", "+ ₹100.00", std::nullopt}};
  for (std::size_t i = 0; i < views.size(); ++i) {
    EXPECT_EQ(views[i].title, want[i].title) << i;
    EXPECT_EQ(views[i].amount, want[i].amount) << i;
    EXPECT_EQ(views[i].opens, want[i].opens) << i;
  }
  // views[8] is rows[2], the payment of 3 January. Its running balance is -5000, shown as ₹50.00
  // without a sign.
  EXPECT_EQ(views[8].balance, "Balance ₹50.00");
  EXPECT_EQ(views[8].date, "2026-01-03");

  PartyViewer hidden;
  hidden.grid = balancesHidden;
  const PartyPageModel blind(owing(1), hidden, "2026-02-01");
  // A viewer who may not see balances gets none on any row, since a single running balance would
  // give the hidden figure away.
  for (const auto& v : blind.statement(en, rows)) EXPECT_FALSE(v.balance) << v.title;
}

TEST(PartyPageModel, OverdueCountsFinalBillsDueBeforeToday) {
  // Only the first and last bills count: 1000 + 16000 = 17000. The others are due today, have no
  // due date, or are still a draft.
  const std::vector<BillSummary> bills = {
      bill(1000, "2026-01-31"), bill(2000, "2026-02-01"), bill(4000, std::nullopt),
      bill(8000, "2026-01-01", "draft"), bill(16000, "2025-12-01")};
  const PartyPageModel model(owing(1), {}, "2026-02-01");
  EXPECT_EQ(model.overduePaise(bills), 17000);
  EXPECT_EQ(model.overdueText(en, bills), "Overdue ₹170.00");
  EXPECT_EQ(model.overdueText(en, {bill(2000, "2026-02-01")}), std::nullopt) << "due today";
  PartyViewer hidden;
  hidden.grid = balancesHidden;
  // The same overdue bills give no text when the balance is hidden, as the amount would reveal
  // part of it.
  EXPECT_EQ(PartyPageModel(owing(1), hidden, "2026-02-01").overdueText(en, bills), std::nullopt);
}

TEST(PartyPageModel, ButtonsByRightsAndTheReminderByAVisibleBalance) {
  // The default viewer holds no rights but does see balances, which with a balance above zero is
  // all the reminder needs.
  const PartyPageModel nobody(owing(1), {}, "2026-02-01");
  EXPECT_TRUE(nobody.showsReminder()) << "no right is needed";
  EXPECT_FALSE(nobody.showsNewBill());
  EXPECT_FALSE(nobody.showsMoneyIn());
  EXPECT_FALSE(nobody.showsHistory());
  EXPECT_FALSE(PartyPageModel(owing(0), {}, "2026-02-01").showsReminder());
  EXPECT_FALSE(PartyPageModel(owing(-1), {}, "2026-02-01").showsReminder());
  PartyViewer hidden;
  hidden.grid = balancesHidden;
  EXPECT_FALSE(PartyPageModel(owing(1), hidden, "2026-02-01").showsReminder())
      << "the reminder would tell the hidden balance";

  // The collection right gives money in but neither money out nor a new bill.
  PartyViewer collector{{"collection"}, {"collection"}, true, UserGrid()};
  const PartyPageModel collecting(owing(1), collector, "2026-02-01");
  EXPECT_TRUE(collecting.showsMoneyIn());
  EXPECT_FALSE(collecting.showsMoneyOut());
  EXPECT_FALSE(collecting.showsNewBill());
  // The rights stay as they were, so write permission alone takes the button away.
  collector.canWrite = false;
  EXPECT_FALSE(PartyPageModel(owing(1), collector, "2026-02-01").showsMoneyIn());
  // Parties stands in the first list only. That is enough for the history, while the empty second
  // list leaves the edit button off.
  PartyViewer viewer{{"parties"}, {}, true, UserGrid()};
  const PartyPageModel looking(owing(1), viewer, "2026-02-01");
  EXPECT_TRUE(looking.showsHistory());
  EXPECT_FALSE(looking.showsEdit()) << "seeing parties is not changing them";
}

TEST(PartyPageModel, ContainerQuantityReadsOnlyAboveZero) {
  // Quantities are held in thousandths, so "1.5" becomes 1500. "1.2345" needs a fourth decimal
  // place and is refused, not rounded. Zero, negative, empty and non-numeric text give no value
  // either.
  EXPECT_EQ(PartyPageModel::containerQty("2"), 2000);
  EXPECT_EQ(PartyPageModel::containerQty("1.5"), 1500);
  for (const char* bad : {"0", "x", "1.2345", "", "-1"})
    EXPECT_EQ(PartyPageModel::containerQty(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace morvane
