// Money accounts and expenses: the payloads, the booked balance read from the ledger,
// moves between places, counted-balance corrections, removal of accounts that still
// hold money, rights and closed books.
#include "data/repositories/billing_repository.h"
#include "repository_fixture.h"

namespace morvane::repo_test {
namespace {

// Each test calls the repository and then checks both results of the call: the JSON payload that
// reached the outbox, and the row or balance read back from the database. Repositories built in
// one test work on the fixture's one database, so a restricted one can act on records an
// unrestricted one wrote. Refusals are checked by exception type or text, and often by an
// unchanged outbox count as well.
class MoneyAccounts : public RepositoryTest {
 protected:
  // The highest seq wins, so call this straight after the write under test. The result is
  // dereferenced unchecked, so at least one outbox row of the entity must exist.
  std::string lastPayload(const std::string& entity) {
    return *text("SELECT payload FROM outbox WHERE entity = ? ORDER BY seq DESC LIMIT 1", {entity});
  }
  std::int64_t outbox(const std::string& entity) {
    return count("SELECT count(*) FROM outbox WHERE entity = ?", {entity});
  }
  // The setter changes a fresh copy of the fixture's options, so whatever it leaves alone keeps
  // the fixture's value and nothing carries over to the next repository.
  std::unique_ptr<BillingRepository> with(const std::function<void(RepositoryOptions&)>& set) {
    auto o = options();
    set(o);
    return make(o);
  }
};

TEST_F(MoneyAccounts, NewAccountWritesOpeningKeysOnlyForAnOpeningBalance) {
  auto repo = make();
  // An empty string for the last digits drops the key from the payload, and an opening balance of
  // 0 drops both opening keys.
  const std::string plain = repo->addMoneyAccount("Petty cash", "cash", std::string(""), 0);
  EXPECT_EQ(lastPayload("money_account"), R"({"name":"Petty cash","kind":"cash"})");
  EXPECT_EQ(repo->moneyBalance("cash", plain), 0);

  const std::string bank = repo->addMoneyAccount("HDFC", "bank", std::string("4321"), 250000);
  // The comparison is on the exact text, so key order counts too. No date was passed in: the
  // opening is dated with the fixture's current day.
  EXPECT_EQ(lastPayload("money_account"),
            R"({"name":"HDFC","kind":"bank","bank_last4":"4321",)"
            R"("opening_balance_paise":250000,"opening_date":"2025-04-10"})");
  EXPECT_EQ(repo->moneyBalance("bank", bank), 250000);
  EXPECT_EQ(repo->moneyBalance("bank", std::nullopt), 0);  // the unnamed bank is its own place
  EXPECT_EQ(*text("SELECT name FROM money_accounts WHERE id = ?", {bank}), "HDFC");

  // An empty change map records nothing, so the count stays at the two creations.
  repo->updateMoneyAccount(bank, Payload::object());
  EXPECT_EQ(outbox("money_account"), 2);
  repo->updateMoneyAccount(bank, Payload{{"name", "HDFC current"}});
  EXPECT_EQ(*text("SELECT name FROM money_accounts WHERE id = ?", {bank}), "HDFC current");
}

TEST_F(MoneyAccounts, MovesBetweenPlacesAndRefusesTheSamePlace) {
  auto repo = make();
  const std::string a = repo->addMoneyAccount("HDFC", "bank", std::nullopt, 100000);
  const std::string b = repo->addMoneyAccount("SBI", "bank", std::nullopt, 0);
  struct Case {
    std::string fromKind;
    std::optional<std::string> from;
    std::string toKind;
    std::optional<std::string> to;
    std::int64_t amount;
    const char* refusal;  // nullptr when the move is recorded
  };
  // The accepted rows change balances that the sums after the loop depend on, so adding or
  // reordering rows means working those out again. A place is the kind plus the optional account:
  // unnamed cash to unnamed bank is a real move, while unnamed cash to unnamed cash is the same
  // place.
  const std::vector<Case> cases = {
      {"cash", std::nullopt, "bank", std::nullopt, 1000, nullptr},
      {"bank", std::nullopt, "bank", a, 1000, nullptr},
      {"bank", a, "bank", b, 1000, nullptr},
      {"bank", a, "bank", a, 1000, "Money cannot move to the same account."},
      {"cash", std::nullopt, "cash", std::nullopt, 1000, "Money cannot move to the same account."},
      {"bank", a, "cash", std::nullopt, 0, "Nothing to move."},
      {"bank", a, "cash", std::nullopt, -5, "Nothing to move."},
  };
  for (const auto& c : cases) {
    // Read afresh for each case, because every accepted move raises the count.
    const std::int64_t before = outbox("money_movement");
    if (c.refusal == nullptr) {
      repo->moveMoney(c.amount, c.fromKind, c.from, c.toKind, c.to, "");
      EXPECT_EQ(outbox("money_movement"), before + 1) << c.fromKind << " to " << c.toKind;
      continue;
    }
    try {
      repo->moveMoney(c.amount, c.fromKind, c.from, c.toKind, c.to, "");
      // Reached when the expected refusal did not come. It marks the failure and lets the loop
      // carry on to the count check below.
      ADD_FAILURE() << "moved: " << c.refusal;
    } catch (const RepositoryArgumentError& e) {
      EXPECT_STREQ(e.what(), c.refusal);
    }
    EXPECT_EQ(outbox("money_movement"), before);
  }
  // 100000 opening, 1000 to SBI; the unnamed bank got 1000 from cash and gave 1000 to HDFC.
  EXPECT_EQ(repo->moneyBalance("bank", a), 100000);
  EXPECT_EQ(repo->moneyBalance("bank", b), 1000);
  EXPECT_EQ(repo->moneyBalance("bank", std::nullopt), 0);
  // Cash had no opening money and the first case took 1000 out, so a move may push a place below
  // zero.
  EXPECT_EQ(repo->moneyBalance("cash", std::nullopt), -1000);

  // With no account on the receiving side the payload has no to_account_id key, and the note
  // appears because it is not empty.
  repo->moveMoney(2500, "bank", a, "cash", std::nullopt, "to the till");
  EXPECT_EQ(lastPayload("money_movement"),
            R"({"kind":"transfer","from_kind":"bank","from_account_id":")" + a +
                R"(","to_kind":"cash","amount_paise":2500,"moved_on":"2025-04-10",)"
                R"("note":"to the till","made_by_name":"Asha"})");
}

TEST_F(MoneyAccounts, CountedBalanceBelowTheBookedOneRecordsANegativeCorrection) {
  auto repo = make();
  const std::string till = repo->addMoneyAccount("Till", "cash", std::nullopt, 20000);
  // Counted equals booked, so there is no difference to record, even though a note was given.
  repo->correctBalance(till, 20000, "cash", "counted");
  EXPECT_EQ(outbox("money_movement"), 0);

  // The amount is counted minus booked: 15000 - 20000 = -5000. The account stays on the "to" side
  // and the sign carries the direction. The empty note is left out.
  repo->correctBalance(till, 15000, "cash", "");
  EXPECT_EQ(lastPayload("money_movement"),
            R"({"kind":"correction","to_kind":"cash","to_account_id":")" + till +
                R"(","amount_paise":-5000,"moved_on":"2025-04-10","made_by_name":"Asha"})");
  EXPECT_EQ(repo->moneyBalance("cash", till), 15000);

  // The unnamed cash goes up to what was counted.
  repo->correctBalance(std::nullopt, 700, "cash", "found");
  EXPECT_EQ(lastPayload("money_movement"),
            R"({"kind":"correction","to_kind":"cash","amount_paise":700,)"
            R"("moved_on":"2025-04-10","note":"found","made_by_name":"Asha"})");
  EXPECT_EQ(repo->moneyBalance("cash", std::nullopt), 700);
}

TEST_F(MoneyAccounts, AnAccountIsRemovedOnlyWhenItsMoneyAddsUpToZero) {
  auto repo = make();
  const std::string a = repo->addMoneyAccount("HDFC", "bank", std::nullopt, 5000);
  // The 5000 opening balance blocks the removal, and the outbox still holds just the creation.
  EXPECT_THROW(repo->deleteMoneyAccount(a), AccountHasBalance);
  EXPECT_EQ(outbox("money_account"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM money_accounts WHERE deleted_at IS NULL"), 1);

  // Moving the money to the unnamed bank brings the account to 5000 - 5000 = 0, which lets the
  // delete through.
  repo->moveMoney(5000, "bank", a, "bank", std::nullopt, "");
  repo->deleteMoneyAccount(a);
  EXPECT_EQ(count("SELECT count(*) FROM money_accounts WHERE deleted_at IS NULL"), 0);
  EXPECT_EQ(lastPayload("money_account"), "{}");
}

TEST_F(MoneyAccounts, ExpensePayloadsAndCancelling) {
  const std::string plain = make()->addExpense(12000, "rent", "2025-04-05", "cash");
  EXPECT_EQ(lastPayload("expense"),
            R"({"category":"rent","amount_paise":12000,"mode":"cash","paid_on":"2025-04-05",)"
            R"("made_by_name":"Asha"})");
  EXPECT_EQ(balance("cash"), -12000);

  auto firm = with([](RepositoryOptions& o) { o.firmId = "f1"; });
  // The account id goes into the payload as given; this test adds no such account.
  firm->addExpense(3000, "tea_snacks", "2025-04-06", "bank", std::string("acc-1"),
                   std::string("Diwali sweets"));
  EXPECT_EQ(lastPayload("expense"),
            R"({"firm_id":"f1","category":"tea_snacks","amount_paise":3000,"mode":"bank",)"
            R"("account_id":"acc-1","paid_on":"2025-04-06","note":"Diwali sweets",)"
            R"("made_by_name":"Asha"})");
  // An empty note counts as no note, so the key itself must be absent.
  firm->addExpense(100, "other", "2025-04-06", "upi", std::nullopt, std::string(""));
  EXPECT_EQ(Payload::parse(lastPayload("expense")).count("note"), 0u);

  // Only the creation is dated: cancelling inside closed books passes.
  auto closed = with([](RepositoryOptions& o) { o.booksClosedUntil = "2025-04-05"; });
  // The closing date belongs to the closed period: the 5th is refused and the 6th passes.
  EXPECT_THROW(closed->addExpense(100, "rent", "2025-04-05", "cash"), PeriodClosed);
  closed->addExpense(100, "rent", "2025-04-06", "cash");
  closed->cancelExpense(plain);
  EXPECT_EQ(*text("SELECT status FROM expenses WHERE id = ?", {plain}), "cancelled");
  EXPECT_EQ(lastPayload("expense"), R"({"cancelled_at":"2025-04-10T05:30:00.000Z"})");
  // Cancelling gives the first expense back: -12000 - 100 + 12000 = -100. The bank and UPI
  // expenses never touched cash.
  EXPECT_EQ(balance("cash"), -100);
}

TEST_F(MoneyAccounts, RightsClosedBooksAndReadOnlyComputers) {
  // The list is replaced, not extended, so "expenses" is the one right left.
  auto noSettings = with([](RepositoryOptions& o) { o.rights = {"expenses"}; });
  EXPECT_THROW(noSettings->addMoneyAccount("Till", "cash", std::nullopt, 0), NotAllowed);
  EXPECT_THROW(noSettings->moveMoney(100, "cash", std::nullopt, "bank", std::nullopt, ""),
               NotAllowed);
  EXPECT_THROW(noSettings->correctBalance(std::nullopt, 100, "cash", ""), NotAllowed);
  EXPECT_EQ(noSettings->moneyBalance("cash", std::nullopt), 0);  // reading needs no right
  auto noExpenses = with([](RepositoryOptions& o) { o.rights = {"settings"}; });
  EXPECT_THROW(noExpenses->addExpense(100, "rent", "2025-04-10", "cash"), NotAllowed);
  // No expense "e1" is created here; the missing right is what refuses the call.
  EXPECT_THROW(noExpenses->cancelExpense("e1"), NotAllowed);
  EXPECT_THROW(make(options(), false)->addMoneyAccount("Till", "cash", std::nullopt, 0),
               ReadOnlyDevice);

  // Neither call takes a date. Both fall on the fixture's current day, which is the closing date
  // itself.
  auto closed = with([](RepositoryOptions& o) { o.booksClosedUntil = "2025-04-10"; });
  EXPECT_THROW(closed->moveMoney(100, "cash", std::nullopt, "bank", std::nullopt, ""),
               PeriodClosed);
  EXPECT_THROW(closed->correctBalance(std::nullopt, 100, "cash", ""), PeriodClosed);
  // Covers the whole test: none of the refused calls left an outbox row behind.
  EXPECT_EQ(rows("outbox"), 0);
}

}  // namespace
}  // namespace morvane::repo_test
