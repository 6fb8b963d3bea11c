// The value sets that the operation log writes to the money tables: a new expense and
// its cancelling, a new money account, its field-by-field update and its removal, and a
// new money movement and its cancelling. Status and cancel time are never part of a
// create; they keep their defaults until a cancel.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/time/date_time.h"
#include "data/local/tables.h"
#include "data/local/values/acting_user.h"

namespace morvane {

struct ExpenseInput {
  std::optional<std::string> firmId{};
  std::string id{};
  std::string category{};
  std::int64_t amountPaise = 0;
  std::string mode{};
  std::optional<std::string> accountId{};
  std::string paidOn{};
  std::optional<std::string> note{};
};
ExpensesCompanion expenseCreateValues(const ExpenseInput& expense, const ActingUser& creator);
ExpensesCompanion expenseCancelValues(DateTime cancelledAt);

struct MoneyAccountInput {
  std::string id{};
  std::string name{};
  std::string kind{};  // "cash" or "bank"
  std::optional<std::string> bankLast4{};
  std::optional<std::string> upiId{};
};
// The account with the create's stamp and stamps per field; deleted_at never.
MoneyAccountsCompanion moneyAccountCreateValues(const MoneyAccountInput& account, std::string hlc,
                                                std::string fieldHlcs);
// The fields an update carries and wins by its stamp; each absent when not given.
struct MoneyAccountChanges {
  std::optional<std::string> name{};
  std::optional<std::optional<std::string>> bankLast4{};
  std::optional<std::optional<std::string>> upiId{};
};
MoneyAccountsCompanion moneyAccountUpdateValues(const MoneyAccountChanges& changes);
MoneyAccountsCompanion moneyAccountRemovalValues(DateTime now);

struct MoneyMovementInput {
  std::string id{};
  std::string kind{};  // "transfer" or "correction"
  std::optional<std::string> fromKind{};
  std::optional<std::string> fromAccountId{};
  std::string toKind{};
  std::optional<std::string> toAccountId{};
  std::int64_t amountPaise = 0;
  std::string movedOn{};
  std::optional<std::string> note{};
};
MoneyMovementsCompanion moneyMovementCreateValues(const MoneyMovementInput& movement,
                                                  const ActingUser& creator);
MoneyMovementsCompanion moneyMovementCancelValues(DateTime cancelledAt);

}  // namespace morvane
