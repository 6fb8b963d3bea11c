// The filter choices of the sales and purchase reports.
#include <gtest/gtest.h>

#include "registers_fixture.h"

namespace morvane::query_test {
namespace {

using FilterChoices = RegisterTest;

// Bills, a return, a cancelled bill and payments are set up so that each choice list has one thing
// to keep and one to leave out or to put in order. The rows are stored once and read twice, first
// for the sales side and then for purchases.
TEST_F(FilterChoices, CountersGodownsSalesmenPeopleAndModesOfTheSidesFinalBills) {
  put(db->business(), businessRow());
  // The counter is the prefix's last part when that is one or two letters long, and "A" otherwise.
  // So "INV-B" and "B" meet in counter B and "X-AB" gives AB, while "INV" and the ending of
  // "INV-ABC" are three letters long and both land in A.
  const std::vector<std::pair<std::string, std::string>> series = {
      {"s1", "INV-B"},   {"s2", "B"},    {"s3", "SA"}, {"s4", "INV"},
      {"s5", "INV-ABC"}, {"s6", "X-AB"}, {"s7", "C"},  {"s8", "P-Z"}};
  std::int64_t n = 0;
  for (const auto& [id, prefix] : series) {
    put(db->invoiceSeries(), seriesRow(id, prefix));
    Invoice i = invoiceRow("b-" + id, id == "s8" ? "purchase" : "sale", ++n, "2025-04-01", 100);
    i.seriesId = id;
    put(db->invoices(), i);
  }
  Godown g;
  g.id = kGodown;
  g.name = "Back room";
  g.kind = "godown";
  g.fieldHlcs = "{}";
  put(db->godowns(), g);
  // The credit note is the one final document here with a godown, a salesman and a creator, so
  // their choices show up only if returns count on the sales side too.
  Invoice inGodown = invoiceRow("b-g", "credit_note", ++n, "2025-04-01", 100);
  inGodown.seriesId = "s4";
  inGodown.godownId = kGodown;
  inGodown.salesmanId = "m1";
  inGodown.createdBy = "u1";
  inGodown.createdByName = "Meena";
  put(db->invoices(), inGodown);
  // Salesman m2 has a staff row but stands on this cancelled bill alone, so he must not be
  // offered.
  Invoice cancelled = invoiceRow("b-x", "sale", ++n, "2025-04-01", 100);
  cancelled.status = "cancelled";
  cancelled.salesmanId = "m2";
  put(db->invoices(), cancelled);
  StaffMember m1;
  m1.id = "m1";
  m1.name = "Raju";
  m1.fieldHlcs = "{}";
  put(db->staffMembers(), m1);
  StaffMember m2 = m1;
  m2.id = "m2";
  m2.name = "Only cancelled";
  put(db->staffMembers(), m2);
  // Stored as bank, upi, cash but expected as cash, upi, bank, which is neither the order of entry
  // nor the alphabet.
  const std::vector<std::pair<std::string, std::string>> modes = {
      {"bank", "b-s1"}, {"upi", "b-s2"}, {"cash", "b-s3"}};
  for (const auto& [mode, billId] : modes) {
    put(db->payments(), paymentRow("p-" + mode, std::nullopt, 100, "2025-04-01", "in", mode));
    put(db->paymentAllocations(), allocationRow("a-" + mode, "p-" + mode, billId, 100));
  }

  const SaleFilterChoices c = reports.saleFilterChoices(false);
  using Counter = std::pair<std::string, std::vector<std::string>>;
  std::vector<Counter> counters = c.counters;
  // Only the ids inside a counter are sorted, as their order is left open; the order of the
  // counters themselves is still checked.
  for (auto& counter : counters) std::sort(counter.second.begin(), counter.second.end());
  EXPECT_EQ(counters, (std::vector<Counter>{{"A", {"s4", "s5"}},
                                            {"AB", {"s6"}},
                                            {"B", {"s1", "s2"}},
                                            {"C", {"s7"}},
                                            {"SA", {"s3"}}}));
  // Bills kept in no godown give a choice of their own, with an empty id and no name, ahead of the
  // named ones.
  EXPECT_EQ(c.godowns, (std::vector<std::pair<std::string, std::optional<std::string>>>{
                           {"", std::nullopt}, {kGodown, std::string("Back room")}}));
  EXPECT_EQ(c.salesmen, (std::vector<std::pair<std::string, std::string>>{{"m1", "Raju"}}));
  EXPECT_EQ(c.people, (std::vector<std::pair<std::string, std::string>>{{"u1", "Meena"}}));
  EXPECT_EQ(c.modes, (std::vector<std::string>{"cash", "upi", "bank"}));

  // On the purchase side only b-s8 counts. The three payments are allocated to sale bills, so no
  // mode is left to offer.
  const SaleFilterChoices purchases = reports.saleFilterChoices(true);
  EXPECT_EQ(purchases.counters, (std::vector<Counter>{{"Z", {"s8"}}}));
  EXPECT_TRUE(purchases.modes.empty());
}

}  // namespace
}  // namespace morvane::query_test
