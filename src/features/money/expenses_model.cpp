/*
 * Prepares a month of expenses for display and turns the input of the add-expense form into an
 * expense to store. ExpensesModel holds the month in view, the category filter and the edit right,
 * and applies them to the month data passed in. AddExpenseForm collects the raw input and checks
 * it only when asked for an error or a result. Dates are handled as text with the year first.
 */
#include "features/money/expenses_model.h"

#include <algorithm>
#include <cstdio>

#include "core/money/money.h"
#include "data/repositories/billing/trimmed.h"
#include "features/money/account_picker.h"
#include "features/money/expense_categories.h"
#include "features/staff/month_labels.h"

namespace morvane {

// The first seven characters of YYYY-MM-DD are the month, YYYY-MM. currentMonth_ is copied from
// month_, so month_ has to be declared before it in the class.
ExpensesModel::ExpensesModel(const std::string& today)
    : month_(today.substr(0, 7)), currentMonth_(month_) {}

// Going back has no limit here, while forward() asks canGoForward() first.
void ExpensesModel::back() { month_ = shiftMonth(month_, -1); }

void ExpensesModel::forward() {
  if (canGoForward()) month_ = shiftMonth(month_, 1);
}

void ExpensesModel::setAccess(bool canWrite, const std::vector<std::string>& editRights) {
  canEdit_ =
      canWrite && std::find(editRights.begin(), editRights.end(), "expenses") != editRights.end();
}

std::vector<std::pair<std::string, std::int64_t>> ExpensesModel::categoriesByAmount(
    const ExpenseMonth& month) {
  auto rows = month.byCategory;
  // The sort works on a copy and is stable, so categories with equal amounts keep the month's
  // order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  return rows;
}

std::vector<std::string> ExpensesModel::chipCategories(const ExpenseMonth& month) {
  std::vector<std::string> out;
  for (const auto& [category, paise] : month.byCategory) out.push_back(category);
  return out;
}

std::vector<Expense> ExpensesModel::shown(const ExpenseMonth& month) const {
  std::vector<Expense> out;
  // Without a filter every expense passes; a set one is compared with the stored key, not with the
  // label.
  for (const auto& e : month.expenses)
    if (!filter_ || e.category == *filter_) out.push_back(e);
  return out;
}

ExpenseTile ExpensesModel::tileOf(const AppLocalizations& texts, const Expense& expense) const {
  ExpenseTile tile;
  tile.id = expense.id;
  tile.category = expense.category;
  tile.title = expenseCategoryLabel(texts, expense.category);
  tile.lines.push_back(dayMonthYear(expense.paidOn) + " \u00b7 " +
                       expenseModeLabel(texts, expense.mode));
  if (expense.note && !expense.note->empty()) tile.lines.push_back(*expense.note);
  if (expense.createdByName && !expense.createdByName->empty())
    tile.lines.push_back(texts.madeBy(*expense.createdByName));
  tile.cancelled = expense.status == "cancelled";
  if (tile.cancelled) tile.lines.push_back(texts.cancelled());
  tile.amount = Money(expense.amountPaise).format();
  // tileOf reads the right set by setAccess, so tiles built earlier do not follow a change of it.
  // An expense already cancelled is not offered for cancelling again.
  tile.cancellable = canEdit_ && !tile.cancelled;
  return tile;
}

std::string ExpensesModel::allChipLabel(const AppLocalizations& texts) {
  const std::string code = texts.localeCode();
  if (code == "gu") return texts.actEveryone();
  if (code == "mr") return texts.allTime();
  return texts.filterAll();
}

std::string dayMonthYear(const std::string& date) {
  // YYYY-MM-DD becomes DD/MM/YYYY. Text of any other length is returned unchanged, which also
  // keeps the substr positions in range.
  if (date.size() != 10) return date;
  return date.substr(8, 2) + "/" + date.substr(5, 2) + "/" + date.substr(0, 4);
}

AddExpenseForm::AddExpenseForm(std::string today) : today_(std::move(today)), date_(today_) {}

void AddExpenseForm::setMode(std::string mode) {
  mode_ = std::move(mode);
  // An account belongs to one kind of place, so the choice does not outlive the mode. It is
  // cleared between "upi" and "bank" as well, though both have the kind "bank".
  accountId_.reset();
}

std::string AddExpenseForm::accountKind() const { return accountKindFor(mode_); }

void AddExpenseForm::setDate(int year, int month, int day) {
  char text[16];
  // Zero padding turns month 5 into "05" and keeps the ten characters that dayMonthYear expects.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  date_ = text;
}

std::optional<std::string> AddExpenseForm::amountError(const AppLocalizations& texts) const {
  const auto paise = Money::parsePaise(amountText_);
  if (!paise || *paise == 0) return texts.invalidAmount();
  return std::nullopt;
}

std::optional<AddedExpense> AddExpenseForm::result() const {
  if (!category_) return std::nullopt;
  // Text that does not parse and an amount of zero both give no result, as in amountError().
  // accountId_ goes out as chosen; the sheet compares it with the live list afterwards.
  const auto paise = Money::parsePaise(amountText_);
  if (!paise || *paise == 0) return std::nullopt;
  return AddedExpense{*category_, *paise, mode_, date_, trimmed(noteText_), accountId_};
}

}  // namespace morvane
