// Money accounts and expenses: adding, renaming and removing named cash and bank
// accounts, the booked balance of a money place, moving money between places,
// correcting a booked balance to the counted one, and recording and cancelling
// expenses. Balances are read from the ledger the local store posts; every check runs
// before anything is recorded.
#include <string>

#include "data/repositories/billing_repository.h"

namespace morvane {
namespace {

// Each change here becomes one sync operation, and ledger_entries is only read. A money place is a
// kind plus an optional account id, and having no id is a place of its own. moneyBalance is the
// shared reader: deleteMoneyAccount refuses on its result and correctBalance books the gap between
// it and the counted sum. Transfers and corrections are both recorded as money_movement and told
// apart by their "kind" field. Optional values are mostly left out of the payload when missing,
// not sent as null.
bool filled(const std::optional<std::string>& v) { return v && !v->empty(); }

// The same kind with the same account (or no account on both sides) is one place.
bool samePlace(const std::string& fromKind, const std::optional<std::string>& fromAccountId,
               const std::string& toKind, const std::optional<std::string>& toAccountId) {
  // Cash without an account and cash with an account id are different places, so money may move
  // between them.
  return fromKind == toKind && fromAccountId == toAccountId;
}

}  // namespace

std::string BillingRepository::addMoneyAccount(const std::string& name, const std::string& kind,
                                               const std::optional<std::string>& bankLast4,
                                               std::int64_t openingBalancePaise) {
  require({"settings"});
  const std::string id = newId();
  Payload p = Payload::object();
  p["name"] = name;
  p["kind"] = kind;
  if (filled(bankLast4)) p["bank_last4"] = *bankLast4;
  // A zero opening balance leaves out both the amount and its date; a negative one is recorded
  // like a positive one.
  if (openingBalancePaise != 0) {
    p["opening_balance_paise"] = openingBalancePaise;
    p["opening_date"] = today();
  }
  store_.record(op("money_account", "create", id, std::move(p)));
  return id;
}

void BillingRepository::updateMoneyAccount(const std::string& id, const Payload& changes) {
  require({"settings"});
  // An empty map records nothing, though the rights check has already run.
  if (changes.empty()) return;
  store_.record(op("money_account", "update", id, changes));
}

// The two kinds are tested separately, not added up: 500 paise under bank and -500 under cash
// still refuse the removal, although their sum is 0.
void BillingRepository::deleteMoneyAccount(const std::string& id) {
  require({"settings"});
  // Either kind counts: an account's postings follow the kind it had when they were made.
  if (moneyBalance("bank", id) != 0 || moneyBalance("cash", id) != 0) {
    throw AccountHasBalance();
  }
  store_.record(op("money_account", "delete", id, Payload::object()));
}

// Debits raise the balance and credits lower it: 5000 debited and 2000 credited gives 3000. A
// place without entries gives 0 through coalesce.
std::int64_t BillingRepository::moneyBalance(const std::string& kind,
                                             const std::optional<std::string>& accountId) {
  const std::string sql =
      "SELECT coalesce(sum(debit_paise - credit_paise), 0) AS b FROM ledger_entries "
      "WHERE account = ? AND ";
  // In SQL "= NULL" matches no row, so the place without an account needs its own IS NULL
  // condition, with one parameter fewer.
  const auto rows = accountId ? db_.query(sql + "money_account_id = ?", {kind, *accountId})
                              : db_.query(sql + "money_account_id IS NULL", {kind});
  const auto& v = rows.at(0).at("b");
  return std::holds_alternative<std::int64_t>(v) ? std::get<std::int64_t>(v) : 0;
}

void BillingRepository::moveMoney(std::int64_t amountPaise, const std::string& fromKind,
                                  const std::optional<std::string>& fromAccountId,
                                  const std::string& toKind,
                                  const std::optional<std::string>& toAccountId,
                                  const std::string& note) {
  require({"settings"});
  // The amount must be positive because the from and to fields alone carry the direction.
  if (amountPaise < 1) throw RepositoryArgumentError("Nothing to move.");
  if (samePlace(fromKind, fromAccountId, toKind, toAccountId)) {
    throw RepositoryArgumentError("Money cannot move to the same account.");
  }
  Payload p = Payload::object();
  p["kind"] = "transfer";
  p["from_kind"] = fromKind;
  if (fromAccountId) p["from_account_id"] = *fromAccountId;
  p["to_kind"] = toKind;
  if (toAccountId) p["to_account_id"] = *toAccountId;
  p["amount_paise"] = amountPaise;
  p["moved_on"] = today();
  if (!note.empty()) p["note"] = note;
  if (madeByName_) p["made_by_name"] = *madeByName_;
  store_.record(op("money_movement", "create", newId(), std::move(p)));
}

void BillingRepository::correctBalance(const std::optional<std::string>& accountId,
                                       std::int64_t countedPaise, const std::string& kind,
                                       const std::string& note) {
  require({"settings"});
  // The difference is signed: 4500 counted against 5000 booked gives -500, and 5200 counted gives
  // 200.
  const std::int64_t difference = countedPaise - moneyBalance(kind, accountId);
  if (difference == 0) return;
  Payload p = Payload::object();
  p["kind"] = "correction";
  // A correction names only a "to" place, so a shortage is a negative amount there and not a move
  // out of it.
  p["to_kind"] = kind;
  if (accountId) p["to_account_id"] = *accountId;
  p["amount_paise"] = difference;
  p["moved_on"] = today();
  if (!note.empty()) p["note"] = note;
  if (madeByName_) p["made_by_name"] = *madeByName_;
  store_.record(op("money_movement", "create", newId(), std::move(p)));
}

std::string BillingRepository::addExpense(std::int64_t amountPaise, const std::string& category,
                                          const std::string& paidOn, const std::string& mode,
                                          const std::optional<std::string>& accountId,
                                          const std::optional<std::string>& note) {
  require({"expenses"});
  const std::string id = newId();
  Payload p = Payload::object();
  if (firmId_) p["firm_id"] = *firmId_;
  p["category"] = category;
  p["amount_paise"] = amountPaise;
  p["mode"] = mode;
  if (accountId) p["account_id"] = *accountId;
  // The expense carries the date the caller gives, unlike money movements, which are dated today.
  p["paid_on"] = paidOn;
  if (filled(note)) p["note"] = *note;
  if (madeByName_) p["made_by_name"] = *madeByName_;
  store_.record(op("expense", "create", id, std::move(p)));
  return id;
}

void BillingRepository::cancelExpense(const std::string& id) {
  require({"expenses"});
  // Cancelling is its own operation on the expense's id and carries only the time, so amount and
  // category need not be sent again.
  store_.record(op("expense", "cancel", id, Payload{{"cancelled_at", nowIso()}}));
}

}  // namespace morvane
