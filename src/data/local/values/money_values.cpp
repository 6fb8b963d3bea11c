// The money tables' value sets.
#include "data/local/values/money_values.h"

#include <utility>

namespace morvane {

// Builds the column sets for expenses, money accounts and money movements without touching the
// database. Creates go through the companions' insert constructors, with the required columns in
// the first group and the others in the second. Cancels, updates and removals name only the
// columns they change, so the rest of the row is left alone. The creator's id and name are both
// copied into expense and movement rows.
ExpensesCompanion expenseCreateValues(const ExpenseInput& e, const ActingUser& creator) {
  return ExpensesCompanion::insert({.id = e.id,
                                    .category = e.category,
                                    .amountPaise = e.amountPaise,
                                    .mode = e.mode,
                                    .paidOn = e.paidOn},
                                   {.firmId = e.firmId,
                                    .accountId = e.accountId,
                                    .note = e.note,
                                    .createdBy = creator.id,
                                    .createdByName = creator.name});
}

// The row stays in place with its amount and date; only its status and cancel time change.
ExpensesCompanion expenseCancelValues(DateTime cancelledAt) {
  return {.status = std::string("cancelled"), .cancelledAt = std::optional<DateTime>(cancelledAt)};
}

MoneyAccountsCompanion moneyAccountCreateValues(const MoneyAccountInput& a, std::string hlc,
                                                std::string fieldHlcs) {
  return MoneyAccountsCompanion::insert({.id = a.id, .name = a.name, .kind = a.kind},
                                        {.bankLast4 = a.bankLast4,
                                         .upiId = a.upiId,
                                         .hlc = std::optional<std::string>(std::move(hlc)),
                                         .fieldHlcs = std::move(fieldHlcs)});
}

// An outer none leaves the column out of the write, while an outer value that holds none clears
// it. With bankLast4 set to a present none and upiId not given, the set clears the bank digits and
// does not mention the UPI id. A name can be replaced but not cleared, as it has a single
// optional. When nothing is given the result has no columns, and the stamps are not part of this
// set.
MoneyAccountsCompanion moneyAccountUpdateValues(const MoneyAccountChanges& changes) {
  MoneyAccountsCompanion c;
  if (changes.name) c.name = *changes.name;
  if (changes.bankLast4) c.bankLast4 = *changes.bankLast4;
  if (changes.upiId) c.upiId = *changes.upiId;
  return c;
}

// Removal marks the row with a time instead of deleting it, and leaves its other columns as they
// were.
MoneyAccountsCompanion moneyAccountRemovalValues(DateTime now) {
  return {.deletedAt = std::optional<DateTime>(now)};
}

// Both ends of the movement are stored as given: the receiving kind is required, while the sending
// kind and either account may be none.
MoneyMovementsCompanion moneyMovementCreateValues(const MoneyMovementInput& m,
                                                  const ActingUser& creator) {
  return MoneyMovementsCompanion::insert({.id = m.id,
                                          .kind = m.kind,
                                          .toKind = m.toKind,
                                          .amountPaise = m.amountPaise,
                                          .movedOn = m.movedOn},
                                         {.fromKind = m.fromKind,
                                          .fromAccountId = m.fromAccountId,
                                          .toAccountId = m.toAccountId,
                                          .note = m.note,
                                          .createdBy = creator.id,
                                          .createdByName = creator.name});
}

MoneyMovementsCompanion moneyMovementCancelValues(DateTime cancelledAt) {
  return {.status = std::string("cancelled"), .cancelledAt = std::optional<DateTime>(cancelledAt)};
}

}  // namespace morvane
