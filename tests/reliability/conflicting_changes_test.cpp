// Two or three computers change the same bill or payment while apart, then sync: every
// computer ends with the same books, the postings of exactly one version of the
// document, and the change that lost kept among the refused operations of the computer
// that made it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "reliability/bill_ops.h"
#include "reliability/books.h"
#include "reliability/sync_simulation.h"

namespace morvane::reliability {
namespace {

class ConflictingChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      computers_.push_back(std::make_unique<Computer>(i, 1'744'000'000'000 + 1000 * i));
    }
    a().record({a().op("item", "item-1", "create",
                       {{"name", "Rice"}, {"track_stock", true}, {"sale_price_paise", 5000}}),
                a().op("party", "party-1", "create", {{"name", "Ravi"}}),
                a().op("invoice_series", "series-a", "create",
                       {{"prefix", "A"}, {"owner_device_id", "device-a"}})});
    // One bill of 59.00 (50.00 and 18 % GST) at version 1, on every computer.
    a().record({a().op("invoice", "bill-1", "finalize", bill("bill-1-v1", 1, 5000))});
    syncAll();
  }

  Computer& a() { return *computers_[0]; }
  Computer& b() { return *computers_[1]; }
  Computer& c() { return *computers_[2]; }

  static Payload bill(const std::string& lineId, std::int64_t qty, std::int64_t price) {
    return billPayload({{lineId, "item-1", 1000 * qty, price}}, "series-a", 1, "party-1",
                       "2025-04-10", "2025-04-10T10:00:00Z");
  }
  // An edit to `qty` pieces at 50.00 each, made on `base`.
  void edit(Computer& on, std::int64_t base, const std::string& lineId, std::int64_t qty) {
    Payload p = bill(lineId, qty, 5000);
    p["base_version"] = base;
    p["edited_at"] = "2025-04-11T10:00:00Z";
    on.record({on.op("invoice", "bill-1", "edit", p)});
  }
  void cancel(Computer& on, const std::string& entity, const std::string& id, const std::string& at,
              const std::string& reason) {
    Payload p = {{"cancelled_at", at}};
    if (!reason.empty()) p["cancel_reason"] = reason;
    on.record({on.op(entity, id, "cancel", p)});
  }
  void bin(Computer& on, const std::string& entity, const std::string& id, std::int64_t base,
           bool restore = false) {
    on.record({on.op(entity, id, restore ? "restore" : "delete",
                     {{"base_version", base}, {"deleted_at", "2025-04-12T10:00:00Z"}})});
  }

  void push(Computer& c) {
    while (c.outboxSize() > 0) c.push(server_, 100, false);
  }
  void pull(Computer& c) {
    while (c.cursor() < server_.size()) c.pull(server_, 2);
  }
  // `first` reaches the log before `second`; then each pulls, the later one first, and
  // the third computer last.
  void meet(Computer& first, Computer& second) {
    push(first);
    push(second);
    pull(second);
    pull(first);
    pull(c());
  }
  void syncAll() {
    for (auto& c : computers_) push(*c);
    for (auto& c : computers_) pull(*c);
  }

  // Every computer's books equal the first's.
  void expectSameBooks() {
    const auto first = books(a());
    for (std::size_t i = 1; i < computers_.size(); ++i) {
      EXPECT_EQ(firstDifference(first, books(*computers_[i])), "") << computers_[i]->node();
      EXPECT_EQ(ledger(*computers_[i]), ledger(a())) << computers_[i]->node();
    }
  }
  // Every computer holds the same books, the bill in `state` and the party owing `owes`.
  void expectEverywhere(const std::string& state, const std::string& owes) {
    expectSameBooks();
    for (auto& on : computers_) {
      EXPECT_EQ(billState(*on), state) << on->node();
      EXPECT_EQ(owed(*on), owes) << on->node();
    }
  }
  std::string text(Computer& on, const std::string& sql) {
    const auto rows = on.db().query(sql);
    if (rows.empty()) return "none";
    const auto& v = rows.front().begin()->second;
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    if (const auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return "null";
  }
  // What the party owes by the ledger: the postings of the bill's one live version.
  std::string owed(Computer& on) {
    return text(on,
                "SELECT sum(debit_paise) - sum(credit_paise) FROM ledger_entries "
                "WHERE party_id = 'party-1'");
  }
  std::string billState(Computer& on) {
    return text(on,
                "SELECT status || ' v' || version || ' ' || total_paise FROM invoices "
                "WHERE id = 'bill-1'");
  }
  std::vector<std::string> lost(Computer& on) {
    std::vector<std::string> out;
    for (const auto& row :
         on.db().query("SELECT op_type, reason FROM sync_rejections ORDER BY rowid")) {
      out.push_back(std::get<std::string>(row.at("op_type")) + " " +
                    std::get<std::string>(row.at("reason")));
    }
    return out;
  }

  OrderingServer server_;
  std::vector<std::unique_ptr<Computer>> computers_;
};

TEST_F(ConflictingChanges, OfTwoEditsOfOneVersionTheFirstInTheLogWinsEverywhere) {
  edit(a(), 1, "l-a", 2);  // 118.00
  edit(b(), 1, "l-b", 3);  // 177.00
  meet(a(), b());
  expectEverywhere("final v2 11800", "11800");
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"edit another_counter_first"}));
  EXPECT_TRUE(lost(a()).empty());
  // What the person who made it reads: the change that won, and the bill as it stands.
  const auto details = Payload::parse(text(b(), "SELECT details FROM sync_rejections"));
  EXPECT_EQ(details.value("won_op_type", ""), "edit");
  std::string firstEdit;
  for (const auto& e : server_.entries()) {
    if (e.op.opType == "edit" && firstEdit.empty()) firstEdit = e.op.hlc;
  }
  EXPECT_EQ(details.value("won_hlc", ""), firstEdit);
  EXPECT_EQ(details.value("document_number", ""), "A-0001");
  EXPECT_EQ(details.value("document_type", ""), "sale");
  EXPECT_EQ(details.value("document_paise", std::int64_t{0}), 11800);
}

TEST_F(ConflictingChanges, AnEditAndACancelEndAsTheLogOrdersThem) {
  // The edit reaches the log first: the cancel cancels the edited bill.
  edit(a(), 1, "l-a", 2);
  cancel(b(), "invoice", "bill-1", "2025-04-13T10:00:00Z", "wrong party");
  syncAll();
  expectEverywhere("cancelled v2 11800", "0");
  EXPECT_TRUE(lost(a()).empty());
  EXPECT_TRUE(lost(b()).empty());
}

TEST_F(ConflictingChanges, ACancelFirstInTheLogLeavesALaterEditOfTheBillUnapplied) {
  cancel(b(), "invoice", "bill-1", "2025-04-13T10:00:00Z", "wrong party");
  edit(a(), 1, "l-a", 2);
  meet(b(), a());
  expectEverywhere("cancelled v1 5900", "0");
  EXPECT_EQ(lost(a()), (std::vector<std::string>{"edit another_counter_first"}));
}

// The second in the log gives the bill its time and reason, as a second cancel does on
// one computer; the first gave its postings, and the second is still told it came second.
TEST_F(ConflictingChanges, OfTwoCancelsTheLaterInTheLogGivesTimeAndReasonTheFirstThePostings) {
  cancel(a(), "invoice", "bill-1", "2025-04-13T10:00:00Z", "by a");
  cancel(b(), "invoice", "bill-1", "2025-04-14T10:00:00Z", "by b");
  meet(b(), a());
  expectSameBooks();
  for (auto& on : computers_) {
    EXPECT_EQ(text(*on, "SELECT cancel_reason FROM invoices"), "by a") << on->node();
    // The cancel's postings are dated by the one cancel kept.
    EXPECT_EQ(text(*on,
                   "SELECT count(DISTINCT entry_date) FROM ledger_entries "
                   "WHERE entry_date > '2025-04-12'"),
              "1")
        << on->node();
  }
  EXPECT_EQ(lost(a()), (std::vector<std::string>{"cancel another_counter_first"}));
}

TEST_F(ConflictingChanges, EditsMadeOnABinnedBillDoNotApplyToItsRestoredVersion) {
  bin(c(), "invoice", "bill-1", 1);
  push(c());
  // B, not yet aware of the bin, edits the bill twice: the second on its own version 2.
  edit(b(), 1, "l-b1", 2);
  edit(b(), 2, "l-b2", 3);
  pull(a());
  bin(a(), "invoice", "bill-1", 2, true);
  push(a());
  push(b());
  for (auto& on : computers_) pull(*on);
  expectEverywhere("final v3 5900", "5900");
  EXPECT_EQ(lost(b()).size(), 2u);
}

TEST_F(ConflictingChanges, ABinAndACancelOfOnePaymentEndAsTheFirstInTheLog) {
  a().record({a().op("payment", "pay-1", "create",
                     paymentPayload("party-1", 5900, "2025-04-10", "pay-1-a", "bill-1"))});
  syncAll();
  bin(a(), "payment", "pay-1", 1);
  cancel(b(), "payment", "pay-1", "2025-04-13T10:00:00Z", "");
  meet(a(), b());
  expectSameBooks();
  for (auto& on : computers_) {
    EXPECT_EQ(text(*on, "SELECT status || ' v' || version FROM payments"), "deleted v2")
        << on->node();
    EXPECT_EQ(owed(*on), "5900") << on->node();
  }
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"cancel another_counter_first"}));
}

TEST_F(ConflictingChanges, ABinFirstInTheLogLeavesAnEditOfTheBillUnapplied) {
  bin(a(), "invoice", "bill-1", 1);
  edit(b(), 1, "l-b", 3);
  meet(a(), b());
  expectEverywhere("deleted v2 5900", "0");
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"edit another_counter_first"}));
}

// B edits the bill twice while apart, the second on its own version 2, and its first edit
// loses to A's. B's second edit names version 2 but was made on B's version 2, not A's.
TEST_F(ConflictingChanges, AnEditChainedOnALostEditDoesNotApplyToTheWinnersVersion) {
  edit(b(), 1, "l-b1", 3);  // 177.00
  edit(b(), 2, "l-b2", 4);  // 236.00, on B's own version 2
  a().advance(60'000);      // A edits later by the clocks, so its version's stamp is later
  edit(a(), 1, "l-a", 2);   // 118.00
  meet(a(), b());
  expectEverywhere("final v2 11800", "11800");
  EXPECT_EQ(lost(b()),
            (std::vector<std::string>{"edit another_counter_first", "edit another_counter_first"}));
}

// B bins a payment and restores it from the bin while apart; A's bin reaches the log
// first. B's restore names version 2, which is A's bin there: the payment stays binned.
TEST_F(ConflictingChanges, ARestoreChainedOnALostBinLeavesTheWinnersBinOfAPayment) {
  a().record({a().op("payment", "pay-1", "create",
                     paymentPayload("party-1", 5900, "2025-04-10", "pay-1-a", "bill-1"))});
  syncAll();
  bin(b(), "payment", "pay-1", 1);
  bin(b(), "payment", "pay-1", 2, true);
  a().advance(60'000);
  bin(a(), "payment", "pay-1", 1);
  meet(a(), b());
  expectSameBooks();
  for (auto& on : computers_) {
    EXPECT_EQ(text(*on, "SELECT status || ' v' || version FROM payments"), "deleted v2")
        << on->node();
    EXPECT_EQ(owed(*on), "5900") << on->node();
  }
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"delete another_counter_first",
                                                 "restore another_counter_first"}));
}

// B's clock is ahead of A's edit: nothing in B's second edit tells it was made on B's own
// version, so it applies to A's version 2 as a later edit, on every computer alike.
TEST_F(ConflictingChanges, AChainedEditStampedAfterTheWinnerIsALaterEditEverywhere) {
  edit(a(), 1, "l-a", 2);
  b().advance(60'000);
  edit(b(), 1, "l-b1", 3);
  edit(b(), 2, "l-b2", 4);
  meet(a(), b());
  expectSameBooks();
  for (auto& on : computers_) {
    EXPECT_EQ(billState(*on), "final v3 23600") << on->node();
    EXPECT_EQ(owed(*on), "23600") << on->node();
    // The history keeps A's version it replaced.
    EXPECT_EQ(text(*on, "SELECT count(*) FROM invoice_versions WHERE version = 2"), "1");
  }
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"edit another_counter_first"}));
}

// B cancels the bill and pays back what was paid on it; C edits it and takes more money
// with the edit; A's bin of the bill reaches the log first. The money that moved stays
// recorded on every computer alike, and the party's balance shows it.
TEST_F(ConflictingChanges, MoneyTakenOrGivenWithALostChangeStaysRecordedAlike) {
  bin(a(), "invoice", "bill-1", 1);
  cancel(b(), "invoice", "bill-1", "2025-04-13T10:00:00Z", "returned");
  Payload refund = paymentPayload("party-1", 5900, "2025-04-13", "pay-b-a", "");
  refund["direction"] = "out";
  b().record({b().op("payment", "pay-b", "create", refund)});
  edit(c(), 1, "l-c", 3);  // 177.00
  c().record({c().op("payment", "pay-c", "create",
                     paymentPayload("party-1", 17700, "2025-04-13", "pay-c-a", "bill-1"))});
  push(a());
  push(b());
  push(c());
  for (auto& on : computers_) pull(*on);
  for (auto& on : computers_) pull(*on);
  expectSameBooks();
  for (auto& on : computers_) {
    EXPECT_EQ(billState(*on), "deleted v2 5900") << on->node();
    EXPECT_EQ(text(*on, "SELECT count(*) FROM payments WHERE status = 'active'"), "2");
    // Paid out 59.00, received 177.00, no bill owed: 118.00 in the party's favour.
    EXPECT_EQ(owed(*on), "-11800") << on->node();
  }
  EXPECT_EQ(lost(b()), (std::vector<std::string>{"cancel another_counter_first"}));
  EXPECT_EQ(lost(c()), (std::vector<std::string>{"edit another_counter_first"}));
}

}  // namespace
}  // namespace morvane::reliability
