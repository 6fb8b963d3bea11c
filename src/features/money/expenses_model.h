// The rules of the expenses page and of its add-expense sheet, without widgets. The page
// shows one month at a time (never later than the current one) with a category filter
// that stays as the month changes; the sheet keeps what is typed and answers the expense
// to record once its checks pass.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/repositories/queries/setup_records.h"
#include "l10n/app_localizations.h"

namespace morvane {

// One expense as its tile shows it.
struct ExpenseTile {
  std::string id;
  std::string category;
  std::string title;               // the category's label
  std::vector<std::string> lines;  // date · mode, the note, who made it, "Cancelled"
  std::string amount;
  bool cancelled = false;
  bool cancellable = false;  // the person may edit and the expense is active
  bool operator==(const ExpenseTile&) const = default;
};

class ExpensesModel {
 public:
  // Starts on today's month (today is a business date) with no filter.
  explicit ExpensesModel(const std::string& today);

  const std::string& month() const { return month_; }
  const std::string& currentMonth() const { return currentMonth_; }
  void back();
  // Moves one month later; nothing in the current month.
  void forward();
  bool canGoForward() const { return month_ < currentMonth_; }

  const std::optional<std::string>& filter() const { return filter_; }
  void setFilter(std::optional<std::string> category) { filter_ = std::move(category); }

  // The computer may write and the edit rights hold "expenses".
  void setAccess(bool canWrite, const std::vector<std::string>& editRights);
  bool canEdit() const { return canEdit_; }

  // The month's categories by amount, largest first; equal amounts keep the month's order.
  static std::vector<std::pair<std::string, std::int64_t>> categoriesByAmount(
      const ExpenseMonth& month);
  // The categories that have chips: those of the month's active expenses, in their order.
  static std::vector<std::string> chipCategories(const ExpenseMonth& month);
  // The expenses that pass the filter, in the month's order.
  std::vector<Expense> shown(const ExpenseMonth& month) const;
  ExpenseTile tileOf(const AppLocalizations& texts, const Expense& expense) const;

  // The all-categories chip: "All" in English, Hindi and Bengali, the words the Gujarati
  // and Marathi tables have for it.
  static std::string allChipLabel(const AppLocalizations& texts);

 private:
  std::string month_;
  std::string currentMonth_;
  std::optional<std::string> filter_;
  bool canEdit_ = false;
};

// "31/12/2025" from "2025-12-31".
std::string dayMonthYear(const std::string& date);

// What the add-expense sheet hands back when saved.
struct AddedExpense {
  std::string category;
  std::int64_t amountPaise = 0;
  std::string mode;
  std::string paidOn;
  std::string note;  // trimmed, possibly empty
  std::optional<std::string> accountId;
  bool operator==(const AddedExpense&) const = default;
};

class AddExpenseForm {
 public:
  static constexpr const char* kFirstDay = "2020-01-01";

  explicit AddExpenseForm(std::string today);

  const std::optional<std::string>& category() const { return category_; }
  void setCategory(std::string key) { category_ = std::move(key); }
  const std::string& amountText() const { return amountText_; }
  void setAmountText(std::string text) { amountText_ = std::move(text); }
  const std::string& noteText() const { return noteText_; }
  void setNoteText(std::string text) { noteText_ = std::move(text); }
  const std::string& mode() const { return mode_; }
  // "cash", "upi" or "bank"; the chosen account goes with the old mode.
  void setMode(std::string mode);
  // The kind of money place the mode pays from.
  std::string accountKind() const;
  const std::optional<std::string>& accountId() const { return accountId_; }
  void setAccountId(std::optional<std::string> id) { accountId_ = std::move(id); }
  const std::string& date() const { return date_; }
  void setDate(int year, int month, int day);
  const std::string& today() const { return today_; }

  bool canSave() const { return category_.has_value(); }
  // invalidAmount unless the amount reads as more than 0 paise.
  std::optional<std::string> amountError(const AppLocalizations& texts) const;
  // The expense once a category is chosen and the amount passes its check.
  std::optional<AddedExpense> result() const;

 private:
  std::string today_;
  std::optional<std::string> category_;
  std::string amountText_;
  std::string noteText_;
  std::string mode_ = "cash";
  std::optional<std::string> accountId_;
  std::string date_;
};

}  // namespace morvane
